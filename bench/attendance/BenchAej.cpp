// The treated month of 1,000 employees (December 2026, four punches on each of its 23
// working days: 92,000 punches) on each back end: the AEJ written whole, and ApuraMes
// against the raw C library reading the same rows and computing the same days.

#include "Cadastros.h"
#include "ConexaoBruta.h"
#include "attendance/AejDoMes.h"
#include "attendance/ApuracaoDoMes.h"
#include "data/EsquemaEstacao.h"
#include "data/EsquemaVesk.h"
#include "record/CadastroDoRegistro.h"
#include "record/RegistrosAej.h"
#include "record/RegistrosAfd.h"
#include "store/Banco.h"
#include "store/Conexao.h"
#include "store/Linha.h"

#include <QCoreApplication>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace {

constexpr int Empregados = 1000;
// LeituraBruta holds these dates as literals, widened by one day on each side; they must change
// together.
const QDate Inicio(2026, 12, 1), Fim(2026, 12, 31);

// The punches after the rows the registrations journalled, each handed to grava as its NSR,
// employee, CPF, moment ("AAAA-MM-DDThh:mm:ss-0300") and slot.
template <class Grava>
void FazMarcacoes(qint64 ultimoNsr, Grava grava) {
    qint64 nsr = ultimoNsr;
    for (QDate dia = Inicio; dia <= Fim; dia = dia.addDays(1)) {
        // Only Saturdays and Sundays are left out: Friday 25 December has punches like any other
        // weekday, which is what makes 23 days.
        if (dia.dayOfWeek() > 5) continue;
        // NSRs run by day, then slot, then employee, so one employee's punches are in time order.
        // Across employees they are not: code 9 punches at 08:09, just before code 10 at 08:00.
        for (int marcacao = 0; marcacao < 4; ++marcacao)
            for (int codigo = 1; codigo <= Empregados; ++codigo) {
                // The slots fall at 8, 11, 13 and 16 hours: slot 2 is 8 + 6 - 1 = 13. The minute
                // is the last digit of the code, the same in all four, so employee 37 punches at
                // 08:07, 11:07, 13:07 and 16:07, six hours in two halves.
                const QTime hora = QTime(8 + 3 * marcacao - (marcacao > 1 ? 1 : 0), codigo % 10);
                const QByteArray dataHora = Afd::DataHora(QDateTime(dia, hora, Qt::OffsetFromUTC, -3 * 3600)).toLatin1();
                // The CPF follows the formula Cadastra() uses, so each punch carries the number
                // its employee was registered with.
                grava(++nsr, codigo, QByteArray::number(10000000000LL + codigo), dataHora, marcacao);
            }
    }
}

// Written straight with the C library in one transaction (the hash is not read by the month).
void EncheSqlite(sqlite3* banco, qint64 ultimoNsr) {
    // One transaction, or each of the 92,000 rows would be a commit of its own.
    ExecutaSqlite(banco, "BEGIN");
    sqlite3_stmt* insercao = nullptr;
    sqlite3_prepare_v2(banco,
                       "INSERT INTO DIARIO_PONTO (NSR,TIPO,COD_USUARIO,CPF,DIA,DATA_HORA,GRAVACAO,ESTACAO,COLETOR,OFFLINE,"
                       "MARCACAO,HASH_SHA256) VALUES (?,7,?,?,?,?,?,'bench','03',0,?,'')",
                       -1, &insercao, nullptr);
    FazMarcacoes(ultimoNsr, [&](qint64 nsr, int codigo, const QByteArray& cpf, const QByteArray& dataHora, int marcacao) {
        sqlite3_bind_int64(insercao, 1, nsr);
        sqlite3_bind_int(insercao, 2, codigo);
        // SQLITE_TRANSIENT makes SQLite copy the text, since the byte arrays last only for this
        // call and bindings outlive it.
        sqlite3_bind_text(insercao, 3, cpf.constData(), -1, SQLITE_TRANSIENT);
        // The first 10 bytes are the day: "2026-12-01" out of "2026-12-01T08:01:00-0300".
        sqlite3_bind_text(insercao, 4, dataHora.constData(), 10, SQLITE_TRANSIENT);
        sqlite3_bind_text(insercao, 5, dataHora.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insercao, 6, dataHora.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insercao, 7, marcacao);
        if (sqlite3_step(insercao) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(banco));
        // The reset readies the statement for the next row but keeps its bindings, which is
        // harmless as all seven are bound again.
        sqlite3_reset(insercao);
    });
    sqlite3_finalize(insercao);
    ExecutaSqlite(banco, "COMMIT");
}

// Copied in bulk; the journal's own triggers (its NSR check and chain) are off meanwhile.
void EnchePostgres(pg_conn* servidor, qint64 ultimoNsr) {
    // USER leaves the internal triggers, such as those of foreign keys, switched on.
    ExecutaPg(servidor, "ALTER TABLE DIARIO_PONTO DISABLE TRIGGER USER");
    // From here until Termina() the connection is in COPY mode and takes no other command.
    CopiaPg copia(servidor, "COPY DIARIO_PONTO (NSR,TIPO,COD_USUARIO,CPF,DIA,DATA_HORA,GRAVACAO,ESTACAO,COLETOR,OFFLINE,"
                            "MARCACAO,HASH_SHA256) FROM STDIN");
    FazMarcacoes(ultimoNsr, [&](qint64 nsr, int codigo, const QByteArray& cpf, const QByteArray& dataHora, int marcacao) {
        // Fields follow the column list, separated by tabs. The last tab, right before the line
        // end, leaves HASH_SHA256 as an empty string; a NULL would be written \N.
        copia.Linha(QByteArray::number(nsr) + "\t7\t" + QByteArray::number(codigo) + '\t' + cpf + '\t' + dataHora.left(10) +
                    '\t' + dataHora + '\t' + dataHora + "\tbench\t03\t0\t" + QByteArray::number(marcacao) + "\t\n");
    });
    copia.Termina();
    ExecutaPg(servidor, "ALTER TABLE DIARIO_PONTO ENABLE TRIGGER USER");
    // The bulk load changed the table's size, and without fresh statistics the planner could
    // choose a poor plan for the measured queries.
    ExecutaPg(servidor, "ANALYZE DIARIO_PONTO");
}

// 1,000 employees on the commercial shift, each with CPF, admission and role, on one back end.
class BaseAej {
public:
    // The order matters: the server is tied to the folder before Cadastra() opens it, and
    // Cadastra() creates the tables and returns the NSR after which the punches go on. Its
    // TDatabase is closed by then, so the raw connection writes alone.
    explicit BaseAej(bool postgres) {
        if (postgres) {
            servidor_ = std::make_unique<BancoPgDeMedida>("vozer_aej");
            DefineServidor(pasta.path(), QString::fromUtf8(servidor_->conexao()));
        } else {
            CriaBaseSqlite(pasta.path());
        }
        const qint64 ultimoNsr = Cadastra();
        if (postgres) {
            pg_conn* servidor = ConectaPg(servidor_->conexao());
            EnchePostgres(servidor, ultimoNsr);
            PQfinish(servidor);
        } else {
            sqlite3* banco = AbreSqliteDaEstacao(pasta.path());
            EncheSqlite(banco, ultimoNsr);
            sqlite3_close(banco);
        }
    }

    // For the PostgreSQL base only: servidor_ is null on SQLite.
    QByteArray ConexaoDoServidor() const { return servidor_->conexao(); }

    QTemporaryDir pasta;

private:
    // The tables, the shift, the employer and the employees through the station's own
    // functions; the last NSR they journalled.
    qint64 Cadastra() {
        // The employees' records are defined after the transaction that adds the users whose codes
        // they carry. The NSR is read last, once everything that may write to the journal has run;
        // the punches are numbered from it.
        TDatabase banco(pasta.path());
        Conexao& c = banco.conexao();
        CriaTabelasVesk(c);
        GaranteEsquemaEstacao(c);
        const int turno = AdicionaTurnoComercial(c);
        Empregador e;
        e.documento = QStringLiteral("11222333000181");
        e.nome = QStringLiteral("Empresa de Medida");
        e.registroPrograma = QStringLiteral("12345678901234567");
        e.cpfResponsavel = QStringLiteral("52998224725");
        DefineEmpregador(c, e);
        QList<Empregado> empregados;
        TransacaoCadastro(c, [&] {
            for (int codigo = 1; codigo <= Empregados; ++codigo) {
                TUsuario u;
                u.Codigo = codigo;
                u.Login = QStringLiteral("u%1").arg(codigo);
                u.Nome = QStringLiteral("Empregado de Medida %1").arg(codigo);
                u.Tipo = 1;
                u.Turno = turno;
                AdicionaUsuario(c, u);
                empregados << Empregado{codigo, QString::number(10000000000LL + codigo), QDate(2020, 1, 1), QStringLiteral("Operador")};
            }
        });
        DefineEmpregados(c, empregados);
        return Linha(*c.Consulta(QStringLiteral("SELECT MAX(NSR) FROM DIARIO_PONTO")), 0).Inteiro(0);
    }

    std::unique_ptr<BancoPgDeMedida> servidor_;  // PostgreSQL: the database of the run
};

// One base for each back end, SQLite at 0 and PostgreSQL at 1, shared by the three benchmarks that
// read it.
std::unique_ptr<BaseAej> bases[2];

BaseAej& Base(bool postgres) {
    auto& base = bases[postgres ? 1 : 0];
    // Built on first use: the library may call a benchmark function several times while it looks
    // for an iteration count, and the filling must happen once. A back end filtered out on the
    // command line is not filled at all.
    if (!base) base = std::make_unique<BaseAej>(postgres);
    return *base;
}

// Measures the month and the text together; what it takes beyond MesVozer is the cost of writing
// the AEJ. Opening the database stays outside the loop.
void AejVozer(benchmark::State& estado, bool postgres) {
    TDatabase banco(Base(postgres).pasta.path());
    for (auto _ : estado) {
        const MesApurado mes = ApuraMes(banco, Inicio, Fim);
        const QByteArray aej = Aej::Texto(AejDoMes(mes, QStringLiteral("001"), QDateTime(Fim, QTime(23, 0))));
        benchmark::DoNotOptimize(aej.data());
        estado.counters["bytes"] = static_cast<double>(aej.size());
    }
}

void MesVozer(benchmark::State& estado, bool postgres) {
    TDatabase banco(Base(postgres).pasta.path());
    for (auto _ : estado) {
        const MesApurado mes = ApuraMes(banco, Inicio, Fim);
        // The last employee's total, shown so that it can be set beside the one from MesBruto.
        estado.counters["trabalhado"] = mes.empregados.back().apuracao.totais.trabalhado;
    }
}

// The punches of the period and the days around it, read by NSR with the C library:
// each handed to trata as its NSR, type, employee and moment.
const char* const LeituraBruta =
    "SELECT NSR,TIPO,COD_USUARIO,DATA_HORA FROM DIARIO_PONTO WHERE DIA >= '2026-11-30' AND DIA <= '2027-01-01' ORDER BY NSR";

// The text pointer is valid only until the next step, so trata must convert or copy it before
// returning.
template <class Trata>
void LeSqlite(sqlite3* banco, Trata trata) {
    sqlite3_stmt* leitura = nullptr;
    sqlite3_prepare_v2(banco, LeituraBruta, -1, &leitura, nullptr);
    while (sqlite3_step(leitura) == SQLITE_ROW)
        trata(sqlite3_column_int64(leitura, 0), sqlite3_column_int(leitura, 1), sqlite3_column_int(leitura, 2),
              reinterpret_cast<const char*>(sqlite3_column_text(leitura, 3)));
    sqlite3_finalize(leitura);
}

// In one result, as the C library gives it by default.
template <class Trata>
void LePostgres(pg_conn* servidor, Trata trata) {
    // The whole result is held in client memory, and the values passed to trata last until
    // PQclear. They come as text, hence the conversions of the numbers.
    PGresult* r = PQexec(servidor, LeituraBruta);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) throw std::runtime_error(PQerrorMessage(servidor));
    for (int l = 0; l < PQntuples(r); ++l)
        trata(std::atoll(PQgetvalue(r, l, 0)), std::atoi(PQgetvalue(r, l, 1)), std::atoi(PQgetvalue(r, l, 2)), PQgetvalue(r, l, 3));
    PQclear(r);
}

// The same rows read with the C library and the same days computed on the same schedule.
void MesBruto(benchmark::State& estado, bool postgres) {
    // Base() comes first, as it may still have to create and fill the database the connections
    // below open.
    BaseAej& base = Base(postgres);
    sqlite3* banco = postgres ? nullptr : AbreSqliteDaEstacao(base.pasta.path());
    pg_conn* servidor = postgres ? ConectaPg(base.ConexaoDoServidor()) : nullptr;
    // The schedule's code spells out its four times: 08:00, 12:00, 14:00 and 18:00.
    HorarioContratual comercial{QStringLiteral("0800120014001800"), {{QTime(8, 0), QTime(12, 0)}, {QTime(14, 0), QTime(18, 0)}}};
    QMap<QDate, HorarioContratual> horarios;
    // Covers the day after the period too, as the query does; weekends get no entry.
    for (QDate dia = Inicio; dia <= Fim.addDays(1); dia = dia.addDays(1))
        if (dia.dayOfWeek() <= 5) horarios.insert(dia, comercial);
    for (auto _ : estado) {
        QHash<int, QList<MarcacaoFeita>> feitas;
        const auto trata = [&](qint64 nsr, int tipo, int codigo, const char* dataHora) {
            // The journal also holds the rows of the registrations; type 7 is the one the punches
            // were written with. The query's NSR order carries over to each employee's list.
            if (tipo == 7) feitas[codigo].append({Afd::Momento(QString::fromLatin1(dataHora)), nsr});
        };
        if (postgres)
            LePostgres(servidor, trata);
        else
            LeSqlite(banco, trata);
        int trabalhado = 0;
        // A QHash has no fixed order, so any employee may be the last. The total kept can still be
        // compared, since each one's punches enclose the same six hours on the same 23 days.
        for (auto it = feitas.cbegin(); it != feitas.cend(); ++it)
            trabalhado = ApuraPeriodo(Inicio, Fim, it.value(), {}, horarios, {}).totais.trabalhado;
        estado.counters["trabalhado"] = trabalhado;
    }
    // One of the two is null here, and both calls accept that.
    sqlite3_close(banco);
    PQfinish(servidor);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication aplicacao(argc, argv);
    benchmark::Initialize(&argc, argv);
    // A variable set but empty counts as not defined.
    const bool comPostgres = !qEnvironmentVariableIsEmpty("VOZER_PG_TESTE");
    if (!comPostgres) fprintf(stderr, "VOZER_PG_TESTE não definida: só o SQLite será medido.\n");
    for (bool postgres : {false, true}) {
        if (postgres && !comPostgres) continue;
        const std::string motor = postgres ? "/postgresql/" : "/sqlite/";
        // Real time, because on PostgreSQL much of the work is done in the server's process, which
        // this process's CPU time would not show.
        benchmark::RegisterBenchmark(("Aej" + motor + "vozer").c_str(), AejVozer, postgres)->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark(("Mes" + motor + "vozer").c_str(), MesVozer, postgres)->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark(("Mes" + motor + "bruto").c_str(), MesBruto, postgres)->Unit(benchmark::kMillisecond)->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Released here and not with the other statics, so that the folders and the server's database
    // go while the QCoreApplication still exists.
    bases[0].reset();
    bases[1].reset();
    return 0;
}
