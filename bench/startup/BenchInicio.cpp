// The data start-up of the station (IniciaPontos + IniciaUsuarios) on a large, up-to-date
// SQLite database, and the upgrade of that database from the oldest layout, each against
// the raw sqlite3 library doing the same work. See README.md.

#include "BaseGrande.h"
#include "app/NucleoEstacao.h"
#include "attendance/uTurnos.h"
#include "data/AtualizacaoVesk.h"
#include "data/EsquemaVesk.h"
#include "store/Banco.h"
#include "settings/Mensagens.h"
#include "attendance/uUsuario.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// Drops notices and answers Cancelar to questions, so a message raised during a benchmark cannot
// hold the run up waiting for a person.
class MensagensMudas : public Mensagens {
public:
    void Erro(const QString&) override {}
    void Informacao(const QString&) override {}
    void Aviso(const QString&) override {}
    Resposta Pergunta(const QString&, Botoes, Icone) override { return Resposta::Cancelar; }
};

// The two databases, made once: the current layout, and the oldest one kept as a master
// that each upgrade run copies.
struct Bases {
    // The temporary folders go away with the object. trabalho gets no database here;
    // CopiaBaseAntiga fills it before each upgrade.
    QTemporaryDir atual;
    QTemporaryDir antiga;
    QTemporaryDir trabalho;
    Bases() {
        CriaBaseGrande(atual.path(), LayoutVesk::Atual());
        CriaBaseGrande(antiga.path(), LayoutVesk::MaisAntigo());
    }
};

// Built on the first call. main makes that call before the benchmarks run, so the time to fill two
// bases does not fall into a measurement.
Bases& BasesGrandes() {
    static Bases bases;
    return bases;
}

// The station measured, on the folder UsaPasta names.
NucleoEstacao& Estacao() {
    static NucleoEstacao estacao;
    return estacao;
}

void UsaPasta(const QString& pasta) { Estacao().banco.DefinePasta(pasta); }

// A fresh copy of the oldest layout in the work folder.
void CopiaBaseAntiga() {
    const QString destino = BasesGrandes().trabalho.path() + QStringLiteral("/vesk.sqlite");
    // QFile::copy refuses to overwrite, so the old file has to go first. The -wal and -shm files
    // belong to the previous copy and must not be paired with the new one. Removing a file that
    // does not exist just returns false.
    for (const char* resto : {"", "-wal", "-shm"}) QFile::remove(destino + QLatin1String(resto));
    if (!QFile::copy(BasesGrandes().antiga.path() + QStringLiteral("/vesk.sqlite"), destino))
        throw std::runtime_error("não foi possível copiar a base antiga");
}

// The probes of the four upgrade steps.
const QString SondaDiasUteis = QStringLiteral("SELECT SEGUNDA FROM PONTOCONF");
// A probe asks only whether its column exists: if it does not, the statement fails to prepare.
// PassoBruto adds LIMIT 0, so no rows come back even from the million of PONTOS.
const QString SondaTurnoPontos = QStringLiteral("SELECT TURNO FROM PONTOS");
const QString SondaTurnoPontoConf = QStringLiteral("SELECT TURNO FROM PONTOCONF");
const QString SondaTurnoUsuarios = QStringLiteral("SELECT TURNO FROM USUARIOS");

// Reads every row and column of a statement's result into memory, as texts.
size_t LeTudoBruto(sqlite3* banco, const char* sql) {
    sqlite3_stmt* comando = nullptr;
    if (sqlite3_prepare_v2(banco, sql, -1, &comando, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(banco));
    std::vector<std::string> valores;
    const int colunas = sqlite3_column_count(comando);
    while (sqlite3_step(comando) == SQLITE_ROW)
        for (int c = 0; c < colunas; ++c) {
            const auto* texto = reinterpret_cast<const char*>(sqlite3_column_text(comando, c));
            // An SQL NULL comes back as a null pointer, which std::string cannot take, so it is
            // stored as an empty text. The copy is needed because SQLite's buffer lasts only until
            // the next step.
            valores.emplace_back(texto ? texto : "");
        }
    sqlite3_finalize(comando);
    // Rows times columns; callers pass the count to DoNotOptimize so that the reading cannot be
    // optimised away.
    return valores.size();
}

// One upgrade step as the station runs it: probe and change in one serialised
// transaction. The probe fails on the oldest layout; the change is given only there.
template <typename Mudanca>
void PassoBruto(sqlite3* banco, const QString& sonda, Mudanca mudanca) {
    // IMMEDIATE takes the write lock at once, so no other writer can change the table between
    // probe and change.
    ExecutaBruto(banco, "BEGIN IMMEDIATE");
    sqlite3_stmt* comando = nullptr;
    // On the oldest layout the prepare fails and comando stays null, which sqlite3_finalize
    // accepts. The failed prepare does not end the transaction.
    if (sqlite3_prepare_v2(banco, (sonda + QStringLiteral(" LIMIT 0")).toUtf8().constData(), -1, &comando, nullptr) == SQLITE_OK)
        sqlite3_step(comando);
    sqlite3_finalize(comando);
    // Runs whatever the probe found, so the caller must pass a change that fits the layout at
    // hand.
    mudanca();
    ExecutaBruto(banco, "COMMIT");
}

// The cost of a step on an up-to-date database: a probe between BEGIN and COMMIT with nothing to
// change.
void SondaBruta(sqlite3* banco, const QString& sonda) {
    PassoBruto(banco, sonda, [] {});
}

// Where the time of one data start-up goes, routine by routine; shown once.
void MostraPartesDoInicio() {
    static bool mostrado = false;
    // The library may call a benchmark function several times while it settles the number of
    // iterations; the exchange lets only the first call print.
    if (std::exchange(mostrado, true)) return;
    NucleoEstacao& e = Estacao();
    // The routines are listed in the order in which InicioDosDadosBruto does the matching work:
    // holidays, the PONTOS and PONTOCONF probes, shifts, the USUARIOS probe, users.
    const std::pair<const char*, std::function<void()>> partes[] = {
        {"CarregaFeriados", [&] { CarregaFeriados(e.banco, e.escala); }},
        {"AtualizaBaseDados", [&] { AtualizaBaseDados(e.banco.conexao()); }},
        {"CarregaTurnos", [&] { CarregaTurnos(e.banco, e.escala); }},
        {"AtualizaUsuarios", [&] { AtualizaUsuarios(e.banco.conexao()); }},
        {"CarregaUsuarios", [&] { CarregaUsuarios(e.banco, e.escala, e.usuarios); }}};
    std::fprintf(stderr, "Início dos dados, por rotina:\n");
    for (const auto& [nome, rotina] : partes) {
        QElapsedTimer relogio;
        relogio.start();
        rotina();
        std::fprintf(stderr, "  %8.1f ms  %s\n", relogio.nsecsElapsed() / 1e6, nome);
    }
}

void InicioDosDados(benchmark::State& estado) {
    UsaPasta(BasesGrandes().atual.path());
    MensagensMudas mudas;
    // mudas is declared first and so outlives usaMudas, which was given it.
    const UsaMensagens usaMudas(mudas);
    // Stands before the loop, so this extra pass and its printing are not part of the measured
    // time.
    MostraPartesDoInicio();
    for (auto _ : estado) {
        Estacao().IniciaPontos();
        Estacao().IniciaUsuarios();
    }
    // Leaves the shared station with a closed database, since the next benchmark may point it at
    // another folder.
    Estacao().banco.Close();
}

void InicioDosDadosBruto(benchmark::State& estado) {
    // Opened once, outside the loop: the iterations measure the reads and probes and not the
    // opening of the file.
    sqlite3* banco = AbreSqliteBruto(BasesGrandes().atual.path());
    for (auto _ : estado) {
        benchmark::DoNotOptimize(LeTudoBruto(banco, "SELECT * FROM FERIADOS"));
        for (const QString& sonda : {SondaDiasUteis, SondaTurnoPontos, SondaTurnoPontoConf}) SondaBruta(banco, sonda);
        benchmark::DoNotOptimize(LeTudoBruto(banco, "SELECT * FROM PONTOCONF"));
        SondaBruta(banco, SondaTurnoUsuarios);
        benchmark::DoNotOptimize(LeTudoBruto(banco, "SELECT * FROM USUARIOS"));
    }
    sqlite3_close(banco);
}

// Where the time of one upgrade goes: the span up to each statement's end, by statement.
// The span that ends with a step's probe holds the commit of the step before it.
class Cronometro {
public:
    Cronometro() { relogio_.start(); }
    // Given to the upgrade.
    ObservadorComandos Observador() {
        // The function captures this, so the Cronometro must stay in place and outlive every use
        // of the observer.
        return [this](const QString& sql) {
            trechos_.push_back({relogio_.nsecsElapsed(), sql.left(60)});
            // Restarting after the push keeps the cost of storing the entry out of both the span
            // just ended and the next one.
            relogio_.restart();
        };
    }
    void Mostra() const {
        // Static, so shared by all instances: each iteration makes its own Cronometro, but only
        // the first one shown prints.
        static bool mostrado = false;
        if (std::exchange(mostrado, true)) return;
        std::fprintf(stderr, "Atualização: tempo até o fim de cada comando (o de uma sonda inclui o COMMIT do passo anterior)\n");
        for (const auto& [ns, sql] : trechos_)
            if (ns > 5000000) std::fprintf(stderr, "  %8.1f ms  %s\n", ns / 1e6, qPrintable(sql));
    }

private:
    QElapsedTimer relogio_;
    std::vector<std::pair<qint64, QString>> trechos_;
};

void AtualizacaoDoLayoutMaisAntigo(benchmark::State& estado) {
    MensagensMudas mudas;
    const UsaMensagens usaMudas(mudas);
    for (auto _ : estado) {
        // Choosing the folder, copying the old base and opening it are preparation and stay out of
        // the measured time. Each iteration needs a fresh copy, because the upgrade changes the
        // layout it starts from.
        estado.PauseTiming();
        UsaPasta(BasesGrandes().trabalho.path());
        CopiaBaseAntiga();
        TDatabase& banco = Estacao().banco;
        banco.Open();
        {
            Cronometro cronometro;
            const ObservadorComandos observador = cronometro.Observador();
            estado.ResumeTiming();
            // Both calls get the same observer, so the spans run on from the first upgrade into
            // the second. The observer's own work falls within the measured time.
            AtualizaBaseDados(banco.conexao(), {}, observador);
            AtualizaUsuarios(banco.conexao(), {}, observador);
            estado.PauseTiming();
            cronometro.Mostra();
        }
        // The database has to be closed before the next iteration replaces its file.
        banco.Close();
        // The timer must be running when the iteration ends, because the library stops it itself
        // after the last one.
        estado.ResumeTiming();
    }
}

// Turns a value of the current row into SQL text: NULL, a bare integer such as 1, or a quoted text
// such as '08:00:00'. The type is asked before the text is read, since reading as text may convert
// the value.
QByteArray Literal(sqlite3_stmt* comando, int coluna) {
    if (sqlite3_column_type(comando, coluna) == SQLITE_NULL) return "NULL";
    if (sqlite3_column_type(comando, coluna) == SQLITE_INTEGER) return QByteArray::number(sqlite3_column_int64(comando, coluna));
    return '\'' + QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(comando, coluna))) + '\'';
}

// The same statements in the embedded back end's own dialect, each step one transaction.
void AtualizacaoBruta(benchmark::State& estado) {
    QStringList copiadas;
    // mid(1) leaves the first column of the current layout out of both the SELECT and the INSERT,
    // so its value comes from the definition of the new table.
    for (const ColunaPontoconf& coluna : DescricaoPontoconf(LayoutVesk::Atual()).mid(1)) copiadas << coluna.nome();
    // The SQL texts are built once before the loop, so composing them is not measured.
    const QByteArray criacao = CriacaoPontoconf(TipoMotor::SQLite, LayoutVesk::Atual()).toUtf8();
    const QByteArray selecao = "SELECT " + copiadas.join(QLatin1Char(',')).toUtf8() + " FROM PONTOCONF";
    const QByteArray insercao = "INSERT INTO PONTOCONF(" + copiadas.join(QStringLiteral(", ")).toUtf8() + ") VALUES (";
    for (auto _ : estado) {
        estado.PauseTiming();
        CopiaBaseAntiga();
        sqlite3* banco = AbreSqliteBruto(BasesGrandes().trabalho.path());
        estado.ResumeTiming();

        PassoBruto(banco, SondaDiasUteis, [&] {
            // SQLite adds one column per ALTER TABLE, hence eight statements for the seven
            // weekdays and the holidays.
            for (const char* dia : {"SEGUNDA", "TERCA", "QUARTA", "QUINTA", "SEXTA", "SABADO", "DOMINGO", "FERIADOS"})
                ExecutaBruto(banco, QByteArray("ALTER TABLE PONTOCONF ADD ") + dia + " BOOLEAN");
            LeTudoBruto(banco, "SELECT * FROM PONTOCONF");
            ExecutaBruto(banco, "UPDATE PONTOCONF SET DOMINGO = 0, SEGUNDA = 1, TERCA = 1, QUARTA = 1, QUINTA = 1, "
                                "SEXTA = 1, SABADO = 0, FERIADOS = 1");
        });
        PassoBruto(banco, SondaTurnoPontos, [&] {
            ExecutaBruto(banco, "ALTER TABLE PONTOS ADD TURNO SMALLINT");
            // In SQLite the ALTER above changes only the schema, while this UPDATE writes to each
            // of the 1,000,000 rows.
            ExecutaBruto(banco, "UPDATE PONTOS SET TURNO = 1");
        });
        // The table is rebuilt: its rows are first turned into INSERT texts in memory, because the
        // DROP that follows destroys them.
        PassoBruto(banco, SondaTurnoPontoConf, [&] {
            std::vector<QByteArray> insercoes;
            sqlite3_stmt* antigos = nullptr;
            sqlite3_prepare_v2(banco, selecao.constData(), -1, &antigos, nullptr);
            while (sqlite3_step(antigos) == SQLITE_ROW) {
                QByteArray sql = insercao;
                for (int c = 0; c < copiadas.size(); ++c) sql += (c ? "," : "") + Literal(antigos, c);
                insercoes.push_back(sql + ')');
            }
            // SQLite refuses to drop a table that an open statement is still reading, so this must
            // come before the DROP.
            sqlite3_finalize(antigos);
            ExecutaBruto(banco, "DROP TABLE PONTOCONF");
            ExecutaBruto(banco, criacao);
            for (const QByteArray& sql : insercoes) ExecutaBruto(banco, sql);
        });
        PassoBruto(banco, SondaTurnoUsuarios, [&] {
            ExecutaBruto(banco, "ALTER TABLE USUARIOS ADD TURNO SMALLINT");
            // TIPO was filled as I % 4 + 1, so three users in four (7,500 of 10,000) are updated
            // and those with TIPO 3 keep NULL.
            ExecutaBruto(banco, "UPDATE USUARIOS SET TURNO = 1 WHERE TIPO IN (1, 2, 4)");
        });

        estado.PauseTiming();
        sqlite3_close(banco);
        estado.ResumeTiming();
    }
}

}  // namespace

// Real time is reported because CPU time would leave out the waits for the disk.
BENCHMARK(InicioDosDados)->Name("InicioDosDados/sqlite/motor")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(InicioDosDadosBruto)->Name("InicioDosDados/sqlite/bruto")->Unit(benchmark::kMillisecond)->UseRealTime();
// A fixed count of 3, since each iteration also copies a whole database outside the measured time.
BENCHMARK(AtualizacaoDoLayoutMaisAntigo)
    ->Name("AtualizacaoMaisAntigo/sqlite/motor")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(AtualizacaoBruta)->Name("AtualizacaoMaisAntigo/sqlite/bruto")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken the library's own options out of argv, so whatever is left is
    // an unknown argument and ends the program.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    BasesGrandes();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
