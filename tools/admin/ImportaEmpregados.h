#pragma once

// The employees' documents of the legal record read from a CSV file.

#include "record/RegistroDiario.h"

#include <QList>
#include <QString>

class Conexao;

// Reads employees from a CSV (codigo, cpf, admissao, cargo; header line, ',' or ';'),
// checks every line and defines them all in one transaction, or none. Raises Erro
// listing every bad line. Answers the journal rows written, one per employee.
QList<RegistroDiario> ImportaEmpregados(Conexao& conexao, const QString& caminho, const QString& responsavel = {});
