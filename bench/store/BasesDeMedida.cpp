/*
 * Prepares a PONTOS table of known content on SQLite or PostgreSQL and removes the server database
 * afterwards. The constructor creates the table, then the indexes, then the rows, over a raw
 * connection that it closes before returning. On PostgreSQL it first creates a database of its own
 * and registers it for the folder with DefineServidor. banco_ also tells the back ends apart: it
 * stays empty on SQLite, and the destructor then has nothing to drop.
 */
#include "BasesDeMedida.h"

#include "ConexaoBruta.h"

#include "store/Banco.h"

#include <QCoreApplication>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <stdexcept>

namespace {

const char* const CriaPontos =
    "CREATE TABLE PONTOS (COD_USUARIO INTEGER, TURNO SMALLINT, DATA DATE, DIA_SEMANA SMALLINT, ENTRADA1 TIME, "
    "SAIDA1 TIME, ENTRADA2 TIME, SAIDA2 TIME, EXTRA1 TIME, EXTRA2 TIME, TOTAL_DIA TIME, CREDITO TIME, "
    "DEBITO TIME, ATRASADO BOOLEAN, ADIANTADO BOOLEAN)";
const char* const Indices[] = {"CREATE INDEX PONTOS_USUARIO_DATA ON PONTOS (COD_USUARIO, DATA)",
                               "CREATE INDEX PONTOS_DATA_USUARIO ON PONTOS (DATA, COD_USUARIO)"};

const char* const EnchePontosSqlite =
    "WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < 99999) "
    "INSERT INTO PONTOS SELECT I % 200 + 1, 1, date('2020-01-01', '+' || (I / 200) || ' days'), 2, "
    "'08:00:00', '12:00:00', '14:00:00', '18:00:00', NULL, NULL, '08:00:00', '00:00:00', '00:00:00', 0, 0 FROM N";
// ANALYZE gives the planner statistics on the rows just inserted.
const char* const EnchePontosPostgres =
    "INSERT INTO PONTOS SELECT I % 200 + 1, 1, DATE '2020-01-01' + I / 200, 2, '08:00:00', '12:00:00', "
    "'14:00:00', '18:00:00', NULL, NULL, '08:00:00', '00:00:00', '00:00:00', False, False "
    "FROM generate_series(0, 99999) AS I; ANALYZE PONTOS";

}  // namespace

BaseDeMedida::BaseDeMedida(bool postgres) {
    if (!postgres) {
        CriaBaseSqlite(pasta());
        sqlite3* banco = AbreSqlite();
        ExecutaSqlite(banco, CriaPontos);
        for (const char* indice : Indices) ExecutaSqlite(banco, indice);
        ExecutaSqlite(banco, EnchePontosSqlite);
        sqlite3_close(banco);
    } else {
        // The process number keeps two runs at the same time on different databases.
        banco_ = QStringLiteral("vozer_medida_%1").arg(QCoreApplication::applicationPid());
        pg_conn* admin = ConectaPg(qgetenv("VOZER_PG_TESTE"));
        // Clears what an earlier process with the same number may have left. The statements go in
        // separate calls because CREATE DATABASE cannot run inside a transaction, which a joined
        // string would form.
        ExecutaPg(admin, "DROP DATABASE IF EXISTS " + banco_.toUtf8());
        ExecutaPg(admin, "CREATE DATABASE " + banco_.toUtf8());
        PQfinish(admin);
        // Appending dbname this way needs the variable to be in key=value form, not a URI.
        conexao_ = QString::fromUtf8(qgetenv("VOZER_PG_TESTE")) + QStringLiteral(" dbname=") + banco_;
        DefineServidor(pasta(), conexao_);
        pg_conn* servidor = AbrePostgres();
        ExecutaPg(servidor, CriaPontos);
        for (const char* indice : Indices) ExecutaPg(servidor, indice);
        ExecutaPg(servidor, EnchePontosPostgres);
        PQfinish(servidor);
    }
}

BaseDeMedida::~BaseDeMedida() {
    if (banco_.isEmpty()) return;
    pg_conn* admin = ConectaPg(qgetenv("VOZER_PG_TESTE"));
    // FORCE ends sessions still connected to the database, which would otherwise make the DROP
    // fail.
    ExecutaPg(admin, "DROP DATABASE IF EXISTS " + banco_.toUtf8() + " WITH (FORCE)");
    PQfinish(admin);
}

sqlite3* BaseDeMedida::AbreSqlite() const { return AbreSqliteDaEstacao(pasta()); }

pg_conn* BaseDeMedida::AbrePostgres() const { return ConectaPg(conexao_.toUtf8()); }
