#include "ConexaoBruta.h"

#include <QCoreApplication>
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

namespace {

QByteArray ConexaoAdministrativa() { return qgetenv("VOZER_PG_TESTE"); }

}  // namespace

BancoPgDeMedida::BancoPgDeMedida(const QByteArray& prefixo)
    : nome_(prefixo + '_' + QByteArray::number(QCoreApplication::applicationPid())) {
    pg_conn* admin = ConectaPg(ConexaoAdministrativa());
    ExecutaPg(admin, "DROP DATABASE IF EXISTS " + nome_);
    ExecutaPg(admin, "CREATE DATABASE " + nome_);
    PQfinish(admin);
}

BancoPgDeMedida::~BancoPgDeMedida() {
    pg_conn* admin = ConectaPg(ConexaoAdministrativa());
    ExecutaPg(admin, "DROP DATABASE IF EXISTS " + nome_ + " WITH (FORCE)");
    PQfinish(admin);
}

QByteArray BancoPgDeMedida::conexao() const { return ConexaoAdministrativa() + " dbname=" + nome_; }

CopiaPg::CopiaPg(pg_conn* servidor, const char* copia) : servidor_(servidor) {
    PGresult* inicio = PQexec(servidor_, copia);
    const bool copiando = PQresultStatus(inicio) == PGRES_COPY_IN;
    PQclear(inicio);
    if (!copiando) throw std::runtime_error(PQerrorMessage(servidor_));
}

void CopiaPg::Linha(const QByteArray& linha) {
    bloco_ += linha;
    if (bloco_.size() > (1 << 20)) Envia();
}

void CopiaPg::Envia() {
    if (PQputCopyData(servidor_, bloco_.constData(), static_cast<int>(bloco_.size())) != 1)
        throw std::runtime_error(PQerrorMessage(servidor_));
    bloco_.clear();
}

void CopiaPg::Termina() {
    Envia();
    if (PQputCopyEnd(servidor_, nullptr) != 1) throw std::runtime_error(PQerrorMessage(servidor_));
    PGresult* fim = PQgetResult(servidor_);
    const bool ok = PQresultStatus(fim) == PGRES_COMMAND_OK;
    PQclear(fim);
    if (!ok) throw std::runtime_error(PQerrorMessage(servidor_));
}
