#pragma once

// What every change of the office leaves behind: a row of the change log with the
// signed-in user, and that user's CPF for the legal record.

#include <QString>

class Conexao;

void RegistraAlteracao(Conexao& conexao, int responsavel, const QString& tabela, const QString& chave, const QString& descricao);

// The CPF of who signs in, when that user is an employee with one: the legal record names
// who made each change; else empty (the employer's responsible person).
QString CpfDoResponsavel(Conexao& conexao, int responsavel);
