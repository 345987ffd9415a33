#pragma once

// USUARIOS: the users of the server system, in any of the layouts the table may have.

#include "data/TabelasVesk.h"
#include "data/Usuario.h"

#include <functional>
#include <vector>

class Conexao;

class RepositorioUsuarios {
public:
    explicit RepositorioUsuarios(Conexao& conexao, const LayoutVesk& layout = LayoutVesk::Atual())
        : conexao_(conexao), layout_(layout) {}

    // Every row in the table's order, each handed to trata; a value that cannot be read
    // raises ErroBanco after the rows before it were handed over.
    void Percorre(const std::function<void(TUsuario&&)>& trata) const;
    std::vector<TUsuario> LeTodos() const;  // by code
    bool Existe(int codigo) const;
    int ContaNoTurno(int turno) const;  // 0 on a layout without TURNO

    void Insere(const TUsuario& usuario) const;
    // Name, type and shift of the row of the user's code; the other columns stay as they are.
    void Atualiza(const TUsuario& usuario) const;
    void Remove(int codigo) const;

private:
    Conexao& conexao_;
    LayoutVesk layout_;
};
