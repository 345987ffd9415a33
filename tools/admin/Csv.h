#pragma once

// Lines of comma-separated values: fields in double quotes may hold the separator, and a
// double quote inside them is written twice. A field never spans lines.

#include "Conversoes.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

// The fields of one line, unquoted fields trimmed. Raises Erro for an unclosed quote or
// text after a closing quote.
QStringList DivideLinhaCsv(const QString& linha, QChar separador);

// ';' when the header line holds one and no ',' (a spreadsheet saved with Brazilian
// settings), else ','.
QChar SeparadorCsv(const QString& cabecalho);

// A line of a file, decoded alone so that bytes that are not UTF-8 are found with their line.
struct LinhaCsv {
    int numero = 0;  // from 1
    TextoLido lido;  // without the line's end
};

// The lines of the file, its byte order mark dropped. Raises Erro when it cannot be read.
QList<LinhaCsv> LinhasCsv(const QString& caminho);

// The fields of a line under the columns named in the header (DivideLinhaCsv). Raises Erro
// naming the columns whose bytes are not UTF-8.
QStringList CamposCsv(const LinhaCsv& linha, QChar separador, const QStringList& colunas);
