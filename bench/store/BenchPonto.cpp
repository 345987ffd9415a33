// One punch as the station records it, through the engine and through the raw C
// libraries running the same statements. See README.md.

#include "BasesDeMedida.h"

#include "data/RepositorioPontos.h"
#include "store/Conexao.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <sys/resource.h>

namespace {

// Indexed by Ponto::marcacao, which the engine version casts to MarcacaoDoDia, so both must keep
// the same order.
const char* const Colunas[] = {"ENTRADA1", "SAIDA1", "ENTRADA2", "SAIDA2"};
const char* const ColunasLidas[] = {"ENTRADA1", "SAIDA1", "ENTRADA2", "SAIDA2", "EXTRA1", "EXTRA2",
                                    "TOTAL_DIA", "CREDITO", "DEBITO"};
const QDate Dia(2021, 3, 15);  // a day the 100,000 rows already cover

// Punch n: a new user every four punches (first one inserts, the next three update).
struct Ponto {
    int usuario;
    int marcacao;
    const char* coluna;
    // Punch 9 is user 100,002 and marcacao 1, SAIDA1. Users start at 100,000, well above the 200
    // that already have rows.
    explicit Ponto(long n)
        : usuario(static_cast<int>(100000 + n / 4)), marcacao(static_cast<int>(n % 4)), coluna(Colunas[n % 4]) {}
};

// Shared by all the cases and not reset between them. A case may therefore begin in the middle of
// a user's four punches; if that user has no row in its base, the first punch is an insert into a
// later column.
long proximoPonto = 0;

// Milliseconds since midnight: 08:03:12 is 28,992 seconds, so 28,992,000.
constexpr qint64 Hora(int h, int m, int s) { return ((h * 60 + m) * 60 + s) * 1000LL; }

// The values the raw versions write: the first punch at 08:03:12, the later ones at
// 12:01:05 with the day's totals.
void PontoPeloMotor(Conexao& conexao, const Ponto& ponto) {
    const RepositorioPontos pontos(conexao);
    const auto marcacao = static_cast<MarcacaoDoDia>(ponto.marcacao);
    // Read and write share one transaction, so the choice between insert and update still holds
    // when the row is written.
    conexao.Transacao(TipoTransacao::Serializada, ponto.usuario, [&] {
        std::optional<DiaPonto> dia = pontos.LeDia(ponto.usuario, Dia);
        if (!dia) {
            DiaPonto novo;
            novo.CodUsuario = ponto.usuario;
            novo.Turno = 1;
            novo.Data = Dia;
            novo.DiaSemana = 2;
            novo.Marcacao(marcacao) = Hora(8, 3, 12);
            novo.TotalDia = novo.Credito = novo.Debito = 0;
            novo.Atrasado = true;
            novo.Adiantado = false;
            pontos.InsereDia(novo, marcacao);
            return;
        }
        benchmark::DoNotOptimize(*dia);
        dia->Marcacao(marcacao) = Hora(12, 1, 5);
        // 12:01:05 less 08:03:12 is 03:57:53, and the debit is what is missing from 8 hours,
        // 04:02:07. The same values are written for every later punch and match the literals of
        // the raw versions.
        dia->TotalDia = Hora(3, 57, 53);
        dia->Credito = 0;
        dia->Debito = Hora(4, 2, 7);
        dia->Atrasado = true;
        dia->Adiantado = false;
        pontos.AtualizaMarcacao(*dia, marcacao);
    });
}

void ExigeSqlite(sqlite3* banco, int rc) {
    // A step reports ROW or DONE on success, so these pass along with OK.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(banco));
}

void PontoSqliteBruto(sqlite3* banco, const Ponto& ponto) {
    char filtro[96], comando[512];
    snprintf(filtro, sizeof filtro, " WHERE DATA = '2021-03-15' AND COD_USUARIO = %d", ponto.usuario);
    // Takes the write lock before the SELECT, so no other writer can add the row between the read
    // and the INSERT.
    ExigeSqlite(banco, sqlite3_exec(banco, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
    snprintf(comando, sizeof comando, "SELECT * FROM PONTOS%s", filtro);
    sqlite3_stmt* leitura = nullptr;
    ExigeSqlite(banco, sqlite3_prepare_v2(banco, comando, -1, &leitura, nullptr));
    // One step is enough: the punches keep a single row per user on this day.
    const int rc = sqlite3_step(leitura);
    ExigeSqlite(banco, rc);
    if (rc == SQLITE_ROW) {
        // Positions follow the CREATE TABLE: 4 to 12 are the times from ENTRADA1 to DEBITO, 3 is
        // DIA_SEMANA, 13 and 14 the two flags. Reading them matches the engine version, which
        // loads the whole day.
        for (int c = 4; c <= 12; ++c) benchmark::DoNotOptimize(sqlite3_column_text(leitura, c));
        benchmark::DoNotOptimize(sqlite3_column_int(leitura, 3) + sqlite3_column_int(leitura, 13) +
                                 sqlite3_column_int(leitura, 14));
        snprintf(comando, sizeof comando,
                 "UPDATE PONTOS SET %s = '12:01:05',TOTAL_DIA = '03:57:53',CREDITO = '00:00:00',DEBITO = "
                 "'04:02:07',ATRASADO = 1,ADIANTADO = 0%s",
                 ponto.coluna, filtro);
    } else {
        snprintf(comando, sizeof comando,
                 "INSERT INTO PONTOS (COD_USUARIO,TURNO,DATA,DIA_SEMANA,%s,TOTAL_DIA,CREDITO,DEBITO,ATRASADO,"
                 "ADIANTADO) VALUES (%d,1,'2021-03-15',2,'08:03:12','00:00:00','00:00:00','00:00:00',1,0)",
                 ponto.coluna, ponto.usuario);
    }
    // The SELECT stopped at its first row and is still open; this ends its read before the write
    // and the COMMIT.
    sqlite3_finalize(leitura);
    ExigeSqlite(banco, sqlite3_exec(banco, comando, nullptr, nullptr, nullptr));
    ExigeSqlite(banco, sqlite3_exec(banco, "COMMIT", nullptr, nullptr, nullptr));
}

// The caller owns the result and must PQclear it. For a string with several statements PQexec
// returns the last result, so "BEGIN;SELECT ..." yields tuples.
PGresult* ExecutaPg(PGconn* servidor, const char* sql) {
    PGresult* resultado = PQexec(servidor, sql);
    if (PQresultStatus(resultado) != PGRES_COMMAND_OK && PQresultStatus(resultado) != PGRES_TUPLES_OK)
        throw std::runtime_error(PQerrorMessage(servidor));
    return resultado;
}

void PontoPostgresBruto(PGconn* servidor, const Ponto& ponto, bool inicioNumaViagem) {
    char filtro[96], comando[512];
    // The date is month/day/year, so the session must use the MDY order; under DMY the server
    // would reject 15 as a month.
    snprintf(filtro, sizeof filtro, " WHERE DATA = '03/15/2021' AND COD_USUARIO = %d", ponto.usuario);
    // Locks the user's number and not a row, so it also holds back a second punch when the day has
    // no row yet. The lock is released when the transaction ends.
    snprintf(comando, sizeof comando, "SELECT pg_advisory_xact_lock(%d)", ponto.usuario);
    // Joining BEGIN and the lock saves a trip to the server: four per punch instead of five.
    if (inicioNumaViagem) {
        char inicio[600];
        snprintf(inicio, sizeof inicio, "BEGIN;%s", comando);
        PQclear(ExecutaPg(servidor, inicio));
    } else {
        PQclear(ExecutaPg(servidor, "BEGIN"));
        PQclear(ExecutaPg(servidor, comando));
    }
    snprintf(comando, sizeof comando, "SELECT * FROM PONTOS%s", filtro);
    PGresult* leitura = ExecutaPg(servidor, comando);
    if (PQntuples(leitura) > 0) {
        // Columns 3 to 14, DIA_SEMANA to ADIANTADO, are all fetched as text, the form in which
        // PQexec returns them.
        for (int c = 3; c <= 14; ++c) benchmark::DoNotOptimize(PQgetvalue(leitura, 0, c));
        snprintf(comando, sizeof comando,
                 "UPDATE PONTOS SET %s = '12:01:05',TOTAL_DIA = '03:57:53',CREDITO = '00:00:00',DEBITO = "
                 "'04:02:07',ATRASADO = True,ADIANTADO = False%s",
                 ponto.coluna, filtro);
    } else {
        snprintf(comando, sizeof comando,
                 "INSERT INTO PONTOS (COD_USUARIO,TURNO,DATA,DIA_SEMANA,%s,TOTAL_DIA,CREDITO,DEBITO,ATRASADO,"
                 "ADIANTADO) VALUES (%d,1,'03/15/2021',2,'08:03:12','00:00:00','00:00:00','00:00:00',True,False)",
                 ponto.coluna, ponto.usuario);
    }
    PQclear(leitura);
    PQclear(ExecutaPg(servidor, comando));
    PQclear(ExecutaPg(servidor, "COMMIT"));
}

// User-mode CPU time of the process, in microseconds: the part of a punch that is the
// program's and the library's own work, apart from the disk and the server.
double CpuDeUsuarioUs() {
    rusage uso {};
    getrusage(RUSAGE_SELF, &uso);
    // Seconds and microseconds are summed: 2 s and 500 µs give 2,000,500.
    return uso.ru_utime.tv_sec * 1e6 + uso.ru_utime.tv_usec;
}

// Runs one punch per iteration and reports the user-mode CPU time per punch.
template <class Bate>
void MedePontos(benchmark::State& estado, Bate bate) {
    // Callers open their connection before this point, so neither the CPU figure nor the loop's
    // time includes it.
    const double antes = CpuDeUsuarioUs();
    for (auto _ : estado) bate(Ponto(proximoPonto++));
    // kAvgIterations divides by the number of iterations: 5,000 µs over 100 punches reports 50.
    estado.counters["cpu_usuario_us"] =
        benchmark::Counter(CpuDeUsuarioUs() - antes, benchmark::Counter::kAvgIterations);
}

// One base per back end for the whole run; the punches of every case go to new users.
BaseDeMedida& Base(bool postgres) {
    // Made on first use, so a back end whose cases do not run gets no base. Being static, they are
    // destroyed at program exit, and that is when the PostgreSQL database is dropped.
    static std::unique_ptr<BaseDeMedida> bases[2];
    auto& base = bases[postgres ? 1 : 0];
    if (!base) base = std::make_unique<BaseDeMedida>(postgres);
    return *base;
}

void MedeMotor(benchmark::State& estado, bool postgres) {
    // The base is created here if need be, before the timed loop; the connection is closed when
    // the function returns.
    const std::unique_ptr<Conexao> conexao = AbreConexao(Base(postgres).pasta());
    MedePontos(estado, [&](const Ponto& ponto) { PontoPeloMotor(*conexao, ponto); });
}

void MedeSqliteBruto(benchmark::State& estado) {
    sqlite3* banco = Base(false).AbreSqlite();
    MedePontos(estado, [&](const Ponto& ponto) { PontoSqliteBruto(banco, ponto); });
    sqlite3_close(banco);
}

void MedePostgresBruto(benchmark::State& estado, bool inicioNumaViagem) {
    PGconn* servidor = Base(true).AbrePostgres();
    MedePontos(estado, [&](const Ponto& ponto) { PontoPostgresBruto(servidor, ponto, inicioNumaViagem); });
    PQfinish(servidor);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The argument after the function is passed on to it behind the state: here postgres = false.
    benchmark::RegisterBenchmark("Ponto/sqlite/motor", MedeMotor, false)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Ponto/sqlite/bruto", MedeSqliteBruto)->Unit(benchmark::kMicrosecond);
    // With the variable unset or empty the PostgreSQL cases are not registered, so Base(true) is
    // not called and no server is needed.
    if (!qEnvironmentVariableIsEmpty("VOZER_PG_TESTE")) {
        benchmark::RegisterBenchmark("Ponto/postgresql/motor", MedeMotor, true)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("Ponto/postgresql/bruto", MedePostgresBruto, false)->Unit(benchmark::kMicrosecond);
        // true sends BEGIN and the lock together, while the case above sends them one by one; the
        // difference between the two is the cost of that extra trip.
        benchmark::RegisterBenchmark("Ponto/postgresql/bruto-mesmas-viagens", MedePostgresBruto, true)
            ->Unit(benchmark::kMicrosecond);
    } else {
        fprintf(stderr, "VOZER_PG_TESTE não definida: só o SQLite será medido.\n");
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
