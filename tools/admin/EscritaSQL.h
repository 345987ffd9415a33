#pragma once

// Statements of the administration tool: every value goes bound to a placeholder ($1,
// $2 ...), never into the statement's text, so that no name, login or date can change
// what a statement does (whatever the server's standard_conforming_strings) and text is
// stored as typed.

#include "store/uPellarDB.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

// Raises Erro for a control character, which no name or login may hold.
Parametro ParamTextoCadastro(const QString& texto);
Parametro ParamData(TDateTime data);
Parametro ParamHora(TDateTime hora);

using ValoresColunas = QList<QPair<QString, Parametro>>;  // column name, value

// "INSERT INTO TABELA (A,B) VALUES ($1,$2)" with the values bound.
void ExecutaInsert(const QString& tabela, const ValoresColunas& valores);

void ExecutaSQL(const QString& sql, const Parametros& parametros = {});
// True when the SELECT runs; an engine error means the table or column is missing.
bool Sonda(const QString& sql);
// The single integer of "SELECT COUNT(*) ..." style statements; 0 when no row.
int LeInteiro(const QString& sql, const Parametros& parametros = {});

// Runs corpo as one all-or-nothing transaction, serialised against other copies of the tool.
void TransacaoCadastro(const std::function<void()>& corpo);
