#include "ConexaoBruta.h"

#include <libpq-fe.h>
#include <sqlite3.h>
#include <stdexcept>

void ExecutaSqlite(sqlite3* banco, const char* sql) {
    if (sqlite3_exec(banco, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(banco));
}

void ExecutaPg(pg_conn* servidor, const QByteArray& sql) {
    PGresult* resultado = PQexec(servidor, sql.constData());
    const bool ok = PQresultStatus(resultado) == PGRES_COMMAND_OK || PQresultStatus(resultado) == PGRES_TUPLES_OK;
    PQclear(resultado);
    if (!ok) throw std::runtime_error(PQerrorMessage(servidor));
}

sqlite3* AbreSqliteDaEstacao(const QString& pasta) {
    sqlite3* banco = nullptr;
    const QByteArray arquivo = (pasta + QStringLiteral("/vesk.sqlite")).toUtf8();
    if (sqlite3_open_v2(arquivo.constData(), &banco, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(banco));
    sqlite3_busy_timeout(banco, 30000);
    ExecutaSqlite(banco, "PRAGMA journal_mode=WAL");
    ExecutaSqlite(banco, "PRAGMA synchronous=FULL");
    return banco;
}

pg_conn* ConectaPg(const QByteArray& conexao) {
    pg_conn* servidor = PQconnectdb(conexao.constData());
    if (PQstatus(servidor) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(servidor));
    PQsetClientEncoding(servidor, "UTF8");
    ExecutaPg(servidor, "SET DateStyle TO 'ISO, MDY'");
    return servidor;
}
