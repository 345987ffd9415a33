#pragma once

// Another session: a plain libpq connection of the test.

#include <QString>
#include <libpq-fe.h>

class SessaoPostgres {
public:
    explicit SessaoPostgres(const QString& conexao) : servidor_(PQconnectdb(conexao.toUtf8().constData())) {}
    ~SessaoPostgres() { PQfinish(servidor_); }
    SessaoPostgres(const SessaoPostgres&) = delete;
    SessaoPostgres& operator=(const SessaoPostgres&) = delete;

    // The first value of the first row, or empty.
    QString Executa(const QString& sql) {
        PGresult* resultado = PQexec(servidor_, sql.toUtf8().constData());
        const QString valor = PQresultStatus(resultado) == PGRES_TUPLES_OK && PQntuples(resultado) > 0
                                  ? QString::fromUtf8(PQgetvalue(resultado, 0, 0))
                                  : QString();
        PQclear(resultado);
        return valor;
    }

private:
    PGconn* servidor_;
};
