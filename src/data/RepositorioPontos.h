#pragma once

// PONTOS: the day rows of the punches, read and written with bound values, in any of the
// layouts the table may have (without TURNO, a row reads shift 0 and writes none).

#include "data/ConsultaPontos.h"
#include "data/DiaPonto.h"
#include "data/TabelasVesk.h"

#include <functional>
#include <memory>
#include <optional>

class Conexao;
struct ResultadoConsulta;

// How many day rows the table holds, and the first and last of their dates.
struct ExtensaoPontos {
    int dias = 0;
    QDate primeiro;  // invalid when there is no row
    QDate ultimo;
};

class RepositorioPontos {
public:
    explicit RepositorioPontos(Conexao& conexao, const LayoutVesk& layout = LayoutVesk::Atual())
        : conexao_(conexao), layout_(layout) {}

    std::optional<DiaPonto> LeDia(int codUsuario, const QDate& data) const;
    // The first punch of a day: the row with that slot, the totals and the flags; the
    // other slots stay NULL.
    void InsereDia(const DiaPonto& dia, MarcacaoDoDia marcacao) const;
    // A later punch: that slot, the totals and the flags of the day's row.
    void AtualizaMarcacao(const DiaPonto& dia, MarcacaoDoDia marcacao) const;

    // The rows that consulta selects, in date order, each handed to trata.
    void Percorre(const ConsultaPontos& consulta, const std::function<void(const DiaPonto&)>& trata) const;
    std::vector<DiaPonto> Le(const ConsultaPontos& consulta) const;
    // The same rows, with only what the totals of a period add up.
    void PercorreSaldos(const ConsultaPontos& consulta, const std::function<void(const SaldoDoDia&)>& trata) const;

    // A whole day row at once; a slot of 0 (not punched) is written NULL.
    void Insere(const DiaPonto& dia) const;
    int ContaDoUsuario(int codUsuario) const;  // day rows
    void RemoveDoUsuario(int codUsuario) const;
    ExtensaoPontos Extensao() const;

private:
    std::shared_ptr<const ResultadoConsulta> Seleciona(const QString& selecao, const ConsultaPontos& consulta) const;

    Conexao& conexao_;
    LayoutVesk layout_;
};
