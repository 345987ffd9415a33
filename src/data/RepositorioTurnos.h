#pragma once

// PONTOCONF: the shifts' schedules, in any of the layouts the tables may have.

#include "data/PontoConf.h"
#include "data/TabelasVesk.h"

#include <functional>

class Conexao;

class RepositorioTurnos {
public:
    explicit RepositorioTurnos(Conexao& conexao, const LayoutVesk& layout = LayoutVesk::Atual())
        : conexao_(conexao), layout_(layout) {}

    // Every row, by number (TURNO; on a layout without it, the position from 1). Each row
    // is read into the schedule that destino gives for its number, column by column: a
    // value that cannot be read raises ErroBanco, and what was read before it stays.
    void Le(const std::function<TPontoConf&(int turno)>& destino) const;
    std::vector<TPontoConf> LeTodos() const;  // with Turno set to the number

    // Inserts the schedule; answers the number the table gave it (1, 2, ... on a layout
    // without TURNO too).
    int Insere(const TPontoConf& turno) const;
    // Writes the schedule over the row of its number (turno.Turno), which keeps it.
    // Raises Erro when no row has that number, or the layout numbers no row.
    void Atualiza(const TPontoConf& turno) const;
    bool Existe(int turno) const;
    void Remove(int turno) const;

private:
    Conexao& conexao_;
    LayoutVesk layout_;
};
