#pragma once

// Lines of comma-separated values: fields in double quotes may hold the separator, and a
// double quote inside them is written twice. A field never spans lines.

#include <QChar>
#include <QString>
#include <QStringList>

// The fields of one line, unquoted fields trimmed. Raises Erro for an unclosed quote or
// text after a closing quote.
QStringList DivideLinhaCsv(const QString& linha, QChar separador);

// ';' when the header line holds one and no ',' (a spreadsheet saved with Brazilian
// settings), else ','.
QChar SeparadorCsv(const QString& cabecalho);
