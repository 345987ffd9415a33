#pragma once

// The employer and employees of the legal punch record, each change journalled; the AFD
// file of a period, and the check of the journal's numbering and chain.

#include "attendance/DiarioPonto.h"

#include <QDate>
#include <QList>
#include <QString>

// Includes or changes the employer (journal type 2). Raises Erro for a bad document.
void DefineEmpregador(const Empregador& empregador);

// Includes or changes an employee of USUARIOS (journal type 5, "I" the first time, "A"
// after); removes one ("E"). responsavel: the CPF of who makes the change, empty for the
// employer's responsible person.
void DefineEmpregado(const Empregado& empregado, const QString& responsavel = {});
void RemoveEmpregado(int codUsuario, const QString& responsavel = {});
QList<Empregado> LeEmpregados();  // by code

// Reads employees from a CSV (codigo, cpf, admissao, cargo; header line, ',' or ';'),
// checks every line and defines them all in one transaction, or none. Raises Erro
// listing every bad line. Answers how many were defined.
int ImportaEmpregados(const QString& caminho, const QString& responsavel = {});

// Users of USUARIOS who punch (types 1, 2, 4) without a CPF in EMPREGADOS: code and name.
QList<QPair<int, QString>> EmpregadosSemCpf();

struct ResultadoAfd {
    QString arquivo;
    ContagemAfd contagem;
    QList<QPair<int, QString>> semCpf;  // punches in the file whose employee had no CPF
};
// Writes the AFD of the records of [inicio, fim] into the folder pastaSaida (created when
// missing). Raises Erro when the employer is not defined.
ResultadoAfd EscreveAfd(const QDate& inicio, const QDate& fim, const QString& pastaSaida);

struct ResultadoVerificacao {
    qint64 registros = 0;
    QString quebra;  // empty when whole: else the first break, in Portuguese
};
ResultadoVerificacao VerificaDiario();

// The name of a user of USUARIOS; empty when there is none.
QString NomeDoUsuario(int codigo);
