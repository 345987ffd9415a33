#pragma once

// The raw C libraries as the benchmarks' reference side: connections set up as the
// station's engine sets up its own, and statements that raise on failure.

#include <QByteArray>
#include <QString>

struct sqlite3;
struct pg_conn;

void ExecutaSqlite(sqlite3* banco, const char* sql);
void ExecutaPg(pg_conn* servidor, const QByteArray& sql);
// vesk.sqlite of the folder in WAL with synchronous=FULL, a 30 s busy timeout and no lock of
// the library around each call (one thread at a time uses it).
sqlite3* AbreSqliteDaEstacao(const QString& pasta);
// UTF-8 and DateStyle 'ISO, MDY', as every station connection.
pg_conn* ConectaPg(const QByteArray& conexao);
