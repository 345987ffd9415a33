#pragma once

// PONTOS: the day rows of the punches, read and written with bound values.

#include "data/ConsultaPontos.h"
#include "data/DiaPonto.h"

#include <functional>
#include <optional>

class Conexao;

class RepositorioPontos {
public:
    explicit RepositorioPontos(Conexao& conexao) : conexao_(conexao) {}

    std::optional<DiaPonto> LeDia(int codUsuario, const QDate& data) const;
    // The first punch of a day: the row with that slot, the totals and the flags; the
    // other slots stay NULL.
    void InsereDia(const DiaPonto& dia, MarcacaoDoDia marcacao) const;
    // A later punch: that slot, the totals and the flags of the day's row.
    void AtualizaMarcacao(const DiaPonto& dia, MarcacaoDoDia marcacao) const;

    // The rows that consulta selects, in date order, each handed to trata.
    void Percorre(const ConsultaPontos& consulta, const std::function<void(const DiaPonto&)>& trata) const;
    std::vector<DiaPonto> Le(const ConsultaPontos& consulta) const;

private:
    Conexao& conexao_;
};
