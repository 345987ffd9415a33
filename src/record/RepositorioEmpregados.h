#pragma once

// EMPREGADOR and EMPREGADOS: the employer and the employees' documents of the legal record.
// The changes are journalled by CadastroDoRegistro, not here.

#include "record/Empregador.h"

#include <QList>
#include <QPair>
#include <optional>

class Conexao;

class RepositorioEmpregados {
public:
    explicit RepositorioEmpregados(Conexao& conexao) : conexao_(conexao) {}

    std::optional<Empregador> LeEmpregador() const;
    void GravaEmpregador(const Empregador& empregador) const;  // in place of the one there was

    std::optional<Empregado> LeEmpregado(int codUsuario) const;
    QList<Empregado> LeEmpregados() const;  // by code
    void InsereEmpregado(const Empregado& empregado) const;
    void AtualizaEmpregado(const Empregado& empregado) const;
    void RemoveEmpregado(int codUsuario) const;

    // Users of USUARIOS who punch (types 1, 2, 4) without a CPF in EMPREGADOS: code and name.
    QList<QPair<int, QString>> SemCpf() const;
    // The name of a user of USUARIOS; empty when there is none.
    QString NomeDoUsuario(int codigo) const;

private:
    Conexao& conexao_;
};
