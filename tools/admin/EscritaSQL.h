#pragma once

// Statements through the old query layer, left to the layout probes and the legal record
// until they move to the schema module and the record library. Every value goes bound to
// a placeholder ($1, $2 ...), never into the statement's text.

#include "store/uPellarDB.h"

#include <QList>
#include <QPair>
#include <QString>

Parametro ParamData(TDateTime data);

using ValoresColunas = QList<QPair<QString, Parametro>>;  // column name, value

// "INSERT INTO TABELA (A,B) VALUES ($1,$2)" with the values bound.
void ExecutaInsert(TDatabase& banco, const QString& tabela, const ValoresColunas& valores);

void ExecutaSQL(TDatabase& banco, const QString& sql, const Parametros& parametros = {});
// True when the SELECT runs; an engine error means the table or column is missing.
bool Sonda(TDatabase& banco, const QString& sql);
