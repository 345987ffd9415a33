// One punch through SalvaPonto (user lookup, analysis against the shift, look for the
// day's row and insert or update it, and its journal row, in one serialised transaction)
// against the raw C library running the same SELECT and INSERT/UPDATE in one transaction,
// without and with the journal's append (lock, last NSR and hash, INSERT); and the same
// punch with its anchor line (appended to the station's file after the commit).

#include "BaseAtendimento.h"
#include "BenchAtendimento.h"

#include "data/EsquemaEstacao.h"
#include "attendance/uPontos.h"
#include "record/AncorasDiario.h"
#include "attendance/uUsuario.h"

#include <QCryptographicHash>
#include <QFile>
#include <cstdlib>
#include <cstring>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <stdexcept>

namespace {

const char* const Colunas[] = {"ENTRADA1", "SAIDA1", "ENTRADA2", "SAIDA2"};

// Punch n: users 1..500 in turn, four punches each (the first inserts the day's row,
// the other three update it), a new day after every 2,000 punches, from 2025 on.
struct Batida {
    int usuario;
    int marcacao;
    TDateTime data;
    TDateTime hora;
    explicit Batida(long n)
        : usuario(static_cast<int>((n / 4) % UsuariosComPontos + 1)),
          marcacao(static_cast<int>(n % 4)),
          data(EncodeDate(2025, 1, 1) + static_cast<double>(n / (4 * UsuariosComPontos))),
          hora(EncodeTime(8 + 3 * marcacao, static_cast<int>(n % 60), 7)) {}
    qint64 chave() const { return (static_cast<qint64>(data) << 32) | static_cast<quint32>(usuario); }
};

long proxima = 0;

void PorSalvaPonto(SessaoVozer& sessao, const Batida& b, const QString& ancora = {}) {
    TPonto ponto = PontoEm(b.usuario, b.marcacao, ParaQDateTime(DateOf(b.data) + TimeOf(b.hora)));
    const PontoSalvo salvo = SalvaPonto(sessao.banco, sessao.escala, sessao.usuarios.lista.get(), ponto, ancora);
    if (!salvo.gravado || !salvo.falhas.isEmpty()) throw std::runtime_error("SalvaPonto falhou");
}

// The values the raw versions write: what the station would write for a day punched
// on time against eight hours.
struct Textos {
    char data[16];
    char hora[12];
    int diaSemana;
};

Textos TextosDe(const Batida& b, bool dataIso) {
    Textos t{};
    int ano = 0, mes = 0, dia = 0, h = 0, m = 0, s = 0, ms = 0;
    DecodeDate(b.data, ano, mes, dia);
    DecodeTime(b.hora, h, m, s, ms);
    if (dataIso)
        snprintf(t.data, sizeof t.data, "'%04d-%02d-%02d'", ano, mes, dia);
    else
        snprintf(t.data, sizeof t.data, "'%02d/%02d/%04d'", mes, dia, ano);
    snprintf(t.hora, sizeof t.hora, "'%02d:%02d:%02d'", h, m, s);
    t.diaSemana = DayOfWeek(b.data);
    return t;
}

void Escrita(char* comando, size_t tamanho, const Batida& b, const Textos& t, bool existe, const char* falso) {
    if (existe)
        snprintf(comando, tamanho,
                 "UPDATE PONTOS SET %s = %s,TOTAL_DIA = '04:00:00',CREDITO = '00:00:00',DEBITO = '04:00:00',"
                 "ATRASADO = %s,ADIANTADO = %s WHERE DATA = %s AND COD_USUARIO = %d",
                 Colunas[b.marcacao], t.hora, falso, falso, t.data, b.usuario);
    else
        snprintf(comando, tamanho,
                 "INSERT INTO PONTOS (COD_USUARIO,TURNO,DATA,DIA_SEMANA,%s,TOTAL_DIA,CREDITO,DEBITO,ATRASADO,"
                 "ADIANTADO) VALUES (%d,%d,%s,%d,%s,'00:00:00','00:00:00','00:00:00',%s,%s)",
                 Colunas[b.marcacao], b.usuario, b.usuario, t.data, t.diaSemana, t.hora, falso, falso);
}

// The journal row of the punch, as the station appends it (the chain hash over the
// record's fields and the previous hash).
QByteArray InsercaoDiario(long long ultimo, const QByteArray& anterior, const Batida& b, const Textos& t) {
    char dataHora[32];
    snprintf(dataHora, sizeof dataHora, "%.10sT%.8s-0300", t.data + 1, t.hora + 1);
    char corpo[128];
    snprintf(corpo, sizeof corpo, "%09lld7%s000000000000%s030", ultimo + 1, dataHora, dataHora);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(corpo));
    hash.addData(anterior);
    char comando[640];
    snprintf(comando, sizeof comando,
             "INSERT INTO DIARIO_PONTO (NSR,TIPO,OPERACAO,COD_USUARIO,CPF,NOME,DIA,DATA_HORA,GRAVACAO,ESTACAO,COLETOR,"
             "OFFLINE,TIPO_DOCUMENTO,DOCUMENTO,CNO_CAEPF,LOCAL_TRABALHO,CPF_RESPONSAVEL,MARCACAO,HASH_SHA256) VALUES "
             "(%lld,7,NULL,%d,NULL,NULL,'%.10s','%s','%s','bench','03',0,NULL,NULL,NULL,NULL,NULL,%d,'%s')",
             ultimo + 1, b.usuario, t.data + 1, dataHora, dataHora, b.marcacao, hash.result().toHex().constData());
    return comando;
}

// Every row of the measured journal is a punch: the last one holds the previous hash.
const char* const UltimoDoDiario =
    "SELECT NSR, HASH_SHA256, (SELECT CPF FROM EMPREGADOS WHERE COD_USUARIO = %d) FROM DIARIO_PONTO ORDER BY NSR "
    "DESC LIMIT 1";

void SqliteDiario(sqlite3* banco, const Batida& b, const Textos& t) {
    char comando[320];
    snprintf(comando, sizeof comando, UltimoDoDiario, b.usuario);
    sqlite3_stmt* leitura = nullptr;
    if (sqlite3_prepare_v2(banco, comando, -1, &leitura, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(banco));
    const bool temLinha = sqlite3_step(leitura) == SQLITE_ROW;
    const long long ultimo = temLinha ? sqlite3_column_int64(leitura, 0) : 0;
    const QByteArray anterior(temLinha ? reinterpret_cast<const char*>(sqlite3_column_text(leitura, 1)) : "");
    sqlite3_finalize(leitura);
    ExecutaSqlite(banco, InsercaoDiario(ultimo, anterior, b, t).constData());
}

void PostgresDiario(pg_conn* servidor, const Batida& b, const Textos& t) {
    char comando[360] = "SELECT pg_advisory_xact_lock(-1447382859);";
    snprintf(comando + strlen(comando), sizeof comando - strlen(comando), UltimoDoDiario, b.usuario);
    PGresult* leitura = PQexec(servidor, comando);
    if (PQresultStatus(leitura) != PGRES_TUPLES_OK) throw std::runtime_error(PQerrorMessage(servidor));
    const bool temLinha = PQntuples(leitura) > 0;
    const long long ultimo = temLinha ? std::atoll(PQgetvalue(leitura, 0, 0)) : 0;
    const QByteArray anterior(temLinha ? PQgetvalue(leitura, 0, 1) : "");
    PQclear(leitura);
    Textos iso = t;
    int mes = 0, dia = 0, ano = 0;
    sscanf(t.data, "'%d/%d/%d'", &mes, &dia, &ano);
    snprintf(iso.data, sizeof iso.data, "'%04d-%02d-%02d'", ano, mes, dia);
    ExecutaPg(servidor, InsercaoDiario(ultimo, anterior, b, iso));
}

void SqliteBruto(sqlite3* banco, const Batida& b, bool comDiario) {
    const Textos t = TextosDe(b, true);
    char comando[512];
    ExecutaSqlite(banco, "BEGIN IMMEDIATE");
    snprintf(comando, sizeof comando, "SELECT * FROM PONTOS WHERE DATA = %s AND COD_USUARIO = %d", t.data, b.usuario);
    sqlite3_stmt* leitura = nullptr;
    if (sqlite3_prepare_v2(banco, comando, -1, &leitura, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(banco));
    const bool existe = sqlite3_step(leitura) == SQLITE_ROW;
    if (existe)
        for (int c = 0; c < sqlite3_column_count(leitura); ++c) benchmark::DoNotOptimize(sqlite3_column_text(leitura, c));
    sqlite3_finalize(leitura);
    Escrita(comando, sizeof comando, b, t, existe, "0");
    ExecutaSqlite(banco, comando);
    if (comDiario) SqliteDiario(banco, b, t);
    ExecutaSqlite(banco, "COMMIT");
}

void PostgresBruto(pg_conn* servidor, const Batida& b, bool comDiario) {
    const Textos t = TextosDe(b, false);
    char comando[512];
    snprintf(comando, sizeof comando, "BEGIN;SELECT pg_advisory_xact_lock(%lld)", static_cast<long long>(b.chave()));
    ExecutaPg(servidor, comando);
    snprintf(comando, sizeof comando, "SELECT * FROM PONTOS WHERE DATA = %s AND COD_USUARIO = %d", t.data, b.usuario);
    PGresult* leitura = PQexec(servidor, comando);
    if (PQresultStatus(leitura) != PGRES_TUPLES_OK) throw std::runtime_error(PQerrorMessage(servidor));
    const bool existe = PQntuples(leitura) > 0;
    if (existe)
        for (int c = 0; c < PQnfields(leitura); ++c) benchmark::DoNotOptimize(PQgetvalue(leitura, 0, c));
    PQclear(leitura);
    Escrita(comando, sizeof comando, b, t, existe, "False");
    ExecutaPg(servidor, comando);
    if (comDiario) PostgresDiario(servidor, b, t);
    ExecutaPg(servidor, "COMMIT");
}

// comAncora: each punch anchored in the file the station names for the data folder at each
// punch (ArquivoDeAncoras), its station data folder one of the benchmark's, not the user's.
void MedeSalvaPontoAncorado(benchmark::State& estado, bool postgres, bool comAncora) {
    SessaoVozer sessao(postgres);
    CarregaTurnos(sessao.banco, sessao.escala);
    CarregaUsuarios(sessao.banco, sessao.escala, sessao.usuarios);
    if (comAncora) qputenv("XDG_DATA_HOME", QFile::encodeName(BaseDoMotor(postgres).pasta() + QStringLiteral("/estacao")));
    for (auto _ : estado)
        PorSalvaPonto(sessao, Batida(proxima++), comAncora ? ArquivoDeAncoras(sessao.banco.PastaDados()) : QString());
}

void MedeSalvaPonto(benchmark::State& estado, bool postgres) { MedeSalvaPontoAncorado(estado, postgres, false); }
void MedeSalvaPontoComAncora(benchmark::State& estado, bool postgres) { MedeSalvaPontoAncorado(estado, postgres, true); }

void MedeBrutoAte(benchmark::State& estado, bool postgres, bool comDiario) {
    if (comDiario) {
        SessaoVozer sessao(postgres);
        GaranteEsquemaEstacao(sessao.banco.conexao());
    }
    const ConexaoBruta conexao(postgres);
    for (auto _ : estado) {
        const Batida batida(proxima++);
        if (postgres)
            PostgresBruto(conexao.postgres, batida, comDiario);
        else
            SqliteBruto(conexao.sqlite, batida, comDiario);
    }
}

void MedeBruto(benchmark::State& estado, bool postgres) { MedeBrutoAte(estado, postgres, false); }
void MedeBrutoComDiario(benchmark::State& estado, bool postgres) { MedeBrutoAte(estado, postgres, true); }

}  // namespace

void RegistraSalvaPonto(bool postgres) {
    RegistraPar("SalvaPonto", postgres, MedeSalvaPonto, MedeBruto, benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(postgres ? "SalvaPonto/postgresql/bruto-com-diario" : "SalvaPonto/sqlite/bruto-com-diario",
                                 MedeBrutoComDiario, postgres)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(postgres ? "SalvaPonto/postgresql/com-ancora" : "SalvaPonto/sqlite/com-ancora",
                                 MedeSalvaPontoComAncora, postgres)
        ->Unit(benchmark::kMicrosecond);
}
