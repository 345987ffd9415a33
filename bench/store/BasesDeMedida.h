#pragma once

// The databases the benchmark measures on: a data folder whose PONTOS holds 100,000 rows
// (200 users over 500 days from 1 January 2020), with the indexes of the administration
// tool, on SQLite or on a database of its own on the server of VOZER_PG_TESTE.

#include <QString>
#include <QTemporaryDir>

struct sqlite3;
struct pg_conn;

class BaseDeMedida {
public:
    explicit BaseDeMedida(bool postgres);
    ~BaseDeMedida();
    BaseDeMedida(const BaseDeMedida&) = delete;
    BaseDeMedida& operator=(const BaseDeMedida&) = delete;

    QString pasta() const { return pasta_.path(); }
    // Raw connections, set up as the engine sets up its own.
    sqlite3* AbreSqlite() const;
    pg_conn* AbrePostgres() const;

private:
    QTemporaryDir pasta_;
    QString banco_;    // PostgreSQL database
    QString conexao_;  // connection string to it
};
