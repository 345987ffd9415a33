#pragma once

// FERIADOS: the holidays.

#include "data/Feriado.h"

#include <functional>
#include <vector>

class Conexao;

class RepositorioFeriados {
public:
    explicit RepositorioFeriados(Conexao& conexao) : conexao_(conexao) {}

    // Every row in the table's order, each handed to trata; a date that cannot be read
    // raises ErroBanco after the rows before it were handed over.
    void Percorre(const std::function<void(const Feriado&)>& trata) const;
    std::vector<Feriado> LeTodos() const;  // by date
    bool Existe(const QDate& data) const;

    void Insere(const Feriado& feriado) const;
    void Remove(const QDate& data) const;

private:
    Conexao& conexao_;
};
