#pragma once

// The employees as the office shows and changes them: the user of USUARIOS, the documents
// of the legal record (EMPREGADOS) and the dismissal date. Changes go through the code
// vesk-admin uses (the users' checks, the journalled employee changes) and each is written
// to the change log with the signed-in user.

#include "data/Usuario.h"
#include "record/Empregador.h"

#include <QDate>
#include <QList>
#include <optional>

class Conexao;

struct Funcionario {
    TUsuario usuario;
    std::optional<Empregado> empregado;  // when in the legal record
    QDate desligamento;                  // invalid while employed

    QString Cpf() const { return empregado ? empregado->cpf : QString(); }
};

QList<Funcionario> LeFuncionarios(Conexao& conexao);  // every user, by code

// What the form fills.
struct FichaFuncionario {
    int codigo = 0;
    QString nome;
    int tipo = 1;
    std::optional<int> turno;
    QString cpf;  // as typed; empty: none
    QDate admissao;
    QString cargo;
};

// A new user (novo) or the change of one, and its employee's documents in the legal record
// when a CPF, an admission or a role is given (or it is there already), all in one
// transaction. Raises Erro in the words the box shows, and then changes nothing. The
// journal rows written are anchored once committed; answers the warning to give when
// their anchors could not be written, or nothing.
QStringList GravaFuncionario(Conexao& conexao, const FichaFuncionario& ficha, bool novo, int responsavel);

// The dismissal: the date kept, the employee excluded from the legal record (journalled),
// every punch left in place. Raises Erro for a user that does not exist or a date missing;
// answers as GravaFuncionario.
QStringList DesligaFuncionario(Conexao& conexao, int codigo, const QDate& data, int responsavel);
