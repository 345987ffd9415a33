#pragma once

// Changes of the employer and the employees of the legal record, each journalled: the
// employer included or changed (type 2), an employee included, changed or excluded (type 5,
// "I", "A", "E"). responsavel: the CPF of who makes the change, empty for the employer's
// responsible person. Each runs in one transaction of the journal and answers the journal
// rows it wrote, as stored (for the anchors of whoever made the change).

#include "record/Empregador.h"
#include "record/RegistroDiario.h"

#include <QList>

class Conexao;

// Raises Erro for a bad document or a missing name.
QList<RegistroDiario> DefineEmpregador(Conexao& conexao, const Empregador& empregador);

// An employee of USUARIOS ("I" the first time, "A" after); raises Erro for a bad CPF or a
// code that USUARIOS lacks.
QList<RegistroDiario> DefineEmpregado(Conexao& conexao, const Empregado& empregado, const QString& responsavel = {});
// All of them, or none.
QList<RegistroDiario> DefineEmpregados(Conexao& conexao, const QList<Empregado>& empregados, const QString& responsavel = {});
QList<RegistroDiario> RemoveEmpregado(Conexao& conexao, int codUsuario, const QString& responsavel = {});
