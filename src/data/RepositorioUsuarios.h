#pragma once

// USUARIOS: the users of the server system, in any of the layouts the table may have.

#include "data/TabelasVesk.h"
#include "data/Usuario.h"

#include <QDate>
#include <functional>
#include <vector>

class Conexao;

// A user as the office lists it, with what the office keeps beside it: its row of
// EMPREGADOS (the documents of the legal record), when there is one, and its dismissal
// date. Of the user only the code, name, type and shift are read; the other columns (the
// password's among them) keep their defaults.
struct UsuarioCadastrado {
    TUsuario usuario;
    bool empregado = false;
    QString cpf;
    QDate admissao;
    QString cargo;
    QDate desligamento;  // invalid while employed
};

class RepositorioUsuarios {
public:
    explicit RepositorioUsuarios(Conexao& conexao, const LayoutVesk& layout = LayoutVesk::Atual())
        : conexao_(conexao), layout_(layout) {}

    // Every row in the table's order, each handed to trata; a value that cannot be read
    // raises ErroBanco after the rows before it were handed over.
    void Percorre(const std::function<void(TUsuario&&)>& trata) const;
    std::vector<TUsuario> LeTodos() const;  // by code
    // Every user by code with its EMPREGADOS and GESTAO_DESLIGAMENTOS rows, read in one
    // statement straight from the engine (the office lists them all); the station's own
    // tables must exist. A value that cannot be read raises as Percorre does.
    void PercorreCadastrados(const std::function<void(UsuarioCadastrado&&)>& trata) const;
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
