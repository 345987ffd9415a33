/*
 * Prepares the data set of the attendance benchmarks in a temporary folder and hands out raw
 * connections to it. The constructor creates the empty database, on the server or as SQLite, and
 * then enche() adds tables and shifts through TDatabase and the bulk rows through the C library. A
 * non-empty banco_ is what marks the PostgreSQL case for enche() and the destructor, so it is set
 * before either runs.
 */
#include "BaseAtendimento.h"

#include "Cadastros.h"
#include "data/EsquemaVesk.h"
#include "data/RepositorioTurnos.h"
#include "store/Banco.h"

#include <QCoreApplication>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <stdexcept>

namespace {

// The row counts here and below repeat the header's constants as literals and must change with
// them. Shifts go round by code: user 999 gets 1000, user 1000 gets 1.
const char* const UsuariosSqlite =
    "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 10000) "
    "INSERT INTO USUARIOS (CODIGO,LOGIN,SENHACRY,NOME,CATEGORIA,TIPO,RAMAL,CONTATO,USUARIO,TURNO) "
    "SELECT I, 'u' || I, 'x', 'FUNCIONARIO ' || I, 3, 1, I, 0, I, I % 1000 + 1 FROM N";
// I / 500 is the day and I % 500 + 1 the user: row 1234 is user 235 on 3 January, row 179999 user
// 500 on 26 December. Sunday is 1 in DIA_SEMANA.
const char* const PontosSqlite =
    "WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < 179999), "
    "D(I, DIA) AS (SELECT I, date('2023-01-01', '+' || (I / 500) || ' days') FROM N) "
    "INSERT INTO PONTOS (COD_USUARIO,TURNO,DATA,DIA_SEMANA,ENTRADA1,SAIDA1,ENTRADA2,SAIDA2,TOTAL_DIA,CREDITO,"
    "DEBITO,ATRASADO,ADIANTADO) SELECT I % 500 + 1, I % 500 % 1000 + 1, DIA, strftime('%w', DIA) + 1, "
    "'08:00:00', '12:00:00', '14:00:00', '18:10:00', '08:10:00', '00:10:00', '00:00:00', 1, 0 FROM D";
const char* const UsuariosPostgres =
    "INSERT INTO USUARIOS (CODIGO,LOGIN,SENHACRY,NOME,CATEGORIA,TIPO,RAMAL,CONTATO,USUARIO,TURNO) "
    "SELECT I, 'u' || I, 'x', 'FUNCIONARIO ' || I, 3, 1, I, False, I, I % 1000 + 1 FROM generate_series(1, 10000) AS I";
// ANALYZE gives the planner its row statistics at once, before anything is measured.
const char* const PontosPostgres =
    "INSERT INTO PONTOS (COD_USUARIO,TURNO,DATA,DIA_SEMANA,ENTRADA1,SAIDA1,ENTRADA2,SAIDA2,TOTAL_DIA,CREDITO,"
    "DEBITO,ATRASADO,ADIANTADO) SELECT I % 500 + 1, I % 500 + 1, DATE '2023-01-01' + I / 500, "
    "EXTRACT(DOW FROM DATE '2023-01-01' + I / 500) + 1, '08:00:00', '12:00:00', '14:00:00', '18:10:00', "
    "'08:10:00', '00:10:00', '00:00:00', True, False FROM generate_series(0, 179999) AS I; ANALYZE";

QByteArray ConexaoAdministrativa() { return qgetenv("VOZER_PG_TESTE"); }

}  // namespace

BaseAtendimento::BaseAtendimento(bool postgres) {
    if (postgres) {
        // The process ID keeps simultaneous runs apart; the DROP clears what an interrupted run
        // with the same ID left.
        banco_ = QStringLiteral("vozer_atendimento_%1").arg(QCoreApplication::applicationPid());
        pg_conn* admin = ConectaPg(ConexaoAdministrativa());
        ExecutaPg(admin, "DROP DATABASE IF EXISTS " + banco_.toUtf8());
        ExecutaPg(admin, "CREATE DATABASE " + banco_.toUtf8());
        PQfinish(admin);
        // Appending works only when VOZER_PG_TESTE is in the "keyword=value" form, not a URI.
        conexao_ = QString::fromUtf8(ConexaoAdministrativa()) + QStringLiteral(" dbname=") + banco_;
        DefineServidor(pasta(), conexao_);
    } else {
        CriaBaseSqlite(pasta());
    }
    enche();
}

BaseAtendimento::~BaseAtendimento() {
    if (banco_.isEmpty()) return;
    pg_conn* admin = ConectaPg(ConexaoAdministrativa());
    // FORCE ends sessions still open on the database, which would otherwise block the DROP.
    ExecutaPg(admin, "DROP DATABASE IF EXISTS " + banco_.toUtf8() + " WITH (FORCE)");
    PQfinish(admin);
}

// The tables and the shifts through the administration tool, the many rows in bulk.
void BaseAtendimento::enche() {
    {
        // The block closes this connection before the raw one starts to write.
        TDatabase banco(pasta());
        CriaTabelasVesk(banco.conexao());
        banco.TransacaoSerializada(0, [&] {
            const RepositorioTurnos turnos(banco.conexao());
            for (int i = 0; i < TurnosMedida; ++i) turnos.Insere(TPontoConf::Comercial(5 * 60000));
        });
    }
    if (postgres()) {
        pg_conn* servidor = abrePostgres();
        ExecutaPg(servidor, UsuariosPostgres);
        ExecutaPg(servidor, PontosPostgres);
        PQfinish(servidor);
    } else {
        sqlite3* banco = abreSqlite();
        ExecutaSqlite(banco, UsuariosSqlite);
        ExecutaSqlite(banco, PontosSqlite);
        sqlite3_close(banco);
    }
}

// The caller closes it with sqlite3_close.
sqlite3* BaseAtendimento::abreSqlite() const { return AbreSqliteDaEstacao(pasta()); }

// The caller closes it with PQfinish.
pg_conn* BaseAtendimento::abrePostgres() const { return ConectaPg(conexao_.toUtf8()); }
