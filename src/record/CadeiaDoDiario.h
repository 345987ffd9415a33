#pragma once

// The journal's own chain, beside the AFD's chain of punches: every row, of any type, with
// every column. HASH_DIARIO is the lower-case hex SHA-256 of the previous row's HASH_DIARIO
// (its 64 characters; nothing when that row has none, as the rows written before the chain
// existed) followed by the row's body: the columns NSR ... HASH_SHA256 in table order, each
// written as "-" when NULL, else as its length in bytes in decimal digits, ":" and its bytes
// (a text in UTF-8, an integer in decimal digits). The server's trigger writes the same
// bytes (DIARIO_PONTO_COLUNA in data/EsquemaEstacao), so that on PostgreSQL the journal's
// owner, not the station, assigns it; on SQLite the station does, in the append's
// transaction.

#include "store/Parametros.h"

#include <QByteArray>
#include <QString>

class LinhaCorrente;

// The body of a row about to be inserted: the values bound for its columns, in table order.
QByteArray CorpoDoDiario(const Parametros& colunas);
// The body of a row as read: its first `colunas` columns.
QByteArray CorpoDoDiario(const LinhaCorrente& linha, int colunas);

QString HashDoDiario(const QString& anterior, const QByteArray& corpo);
