#pragma once

// Inserts whose values go bound to the placeholders $1, $2 ..., never into the text.

#include <QString>
#include <QStringList>

// "INSERT INTO TABELA (A,B) VALUES ($1,$2)": the values bound in the order of the columns.
QString ComandoInsert(const QString& tabela, const QStringList& colunas);
