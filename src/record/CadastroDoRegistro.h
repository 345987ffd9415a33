#pragma once

// Changes of the employer and the employees of the legal record, each journalled: the
// employer included or changed (type 2), an employee included, changed or excluded (type 5,
// "I", "A", "E"). responsavel: the CPF of who makes the change, empty for the employer's
// responsible person. Each runs in one transaction of the journal.

#include "record/Empregador.h"

#include <QList>

class Conexao;

// Raises Erro for a bad document or a missing name.
void DefineEmpregador(Conexao& conexao, const Empregador& empregador);

// An employee of USUARIOS ("I" the first time, "A" after); raises Erro for a bad CPF or a
// code that USUARIOS lacks.
void DefineEmpregado(Conexao& conexao, const Empregado& empregado, const QString& responsavel = {});
// All of them, or none.
void DefineEmpregados(Conexao& conexao, const QList<Empregado>& empregados, const QString& responsavel = {});
void RemoveEmpregado(Conexao& conexao, int codUsuario, const QString& responsavel = {});
