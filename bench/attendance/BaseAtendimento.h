#pragma once

// The data folder the attendance benchmarks measure on, in the administration tool's
// current layout (with its indexes on PONTOS), on SQLite or on a database of its own on
// the server of VOZER_PG_TESTE:
//   - USUARIOS: 10,000 users, codes 1..10000, each on one of the shifts;
//   - PONTOCONF: 1,000 shifts;
//   - PONTOS: 180,000 rows, users 1..500 on every day of 360 days from 1 January 2023.

#include "ConexaoBruta.h"
#include "settings/uFormatos.h"

#include <QString>
#include <QTemporaryDir>

struct sqlite3;
struct pg_conn;

constexpr int UsuariosMedida = 10000;
constexpr int TurnosMedida = 1000;
constexpr int UsuariosComPontos = 500;
constexpr int DiasComPontos = 360;
inline TDateTime PrimeiroDiaComPontos() { return EncodeDate(2023, 1, 1); }

class BaseAtendimento {
public:
    explicit BaseAtendimento(bool postgres);
    ~BaseAtendimento();
    BaseAtendimento(const BaseAtendimento&) = delete;
    BaseAtendimento& operator=(const BaseAtendimento&) = delete;

    bool postgres() const { return !banco_.isEmpty(); }
    QString pasta() const { return pasta_.path(); }
    // Raw connections, set up as the engine sets up its own (SQLite: WAL, synchronous=FULL;
    // PostgreSQL: DateStyle ISO, MDY).
    sqlite3* abreSqlite() const;
    pg_conn* abrePostgres() const;

private:
    void enche();
    QTemporaryDir pasta_;
    QString banco_;    // PostgreSQL database name
    QString conexao_;  // connection string to it
};

