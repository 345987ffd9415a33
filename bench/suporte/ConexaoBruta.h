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

// A database of its own on the server of VOZER_PG_TESTE, named prefixo_<pid>: made at once
// (dropped first if a run before left it), dropped with its connections when it goes.
class BancoPgDeMedida {
public:
    explicit BancoPgDeMedida(const QByteArray& prefixo);
    ~BancoPgDeMedida();
    BancoPgDeMedida(const BancoPgDeMedida&) = delete;
    BancoPgDeMedida& operator=(const BancoPgDeMedida&) = delete;
    QByteArray conexao() const;

private:
    QByteArray nome_;
};

// COPY ... FROM STDIN of rows in text format (columns by tabs, each row ended by a line
// break), sent a MiB at a time; Termina sends the rest and checks the result.
class CopiaPg {
public:
    CopiaPg(pg_conn* servidor, const char* copia);
    void Linha(const QByteArray& linha);
    void Termina();

private:
    void Envia();
    pg_conn* servidor_;
    QByteArray bloco_;
};
