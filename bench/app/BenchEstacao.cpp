// The station as a process on a database of 10,000 users, side by side with a minimal Qt
// window (JanelaMinima.cpp): time from the process start to the window ready, with and
// without a printer queue, CPU while idle in the tray, resident memory. See README.md.

#include "Cadastros.h"
#include "data/EsquemaVesk.h"
#include "data/RepositorioUsuarios.h"
#include "Processos.h"
#include "settings/uUtil.h"
#include "store/Banco.h"

#include <QCoreApplication>
#include <QDir>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

constexpr int Usuarios = 10000;

// The station looks for a printer at start-up and, finding none, shows a notice.
enum class Impressora { Ausente, Presente };

struct Bancada {
    QTemporaryDir pasta;  // data folder, settings file and runtime folder of the programs
    TelaVirtual tela;
    std::unique_ptr<ImpressoraVirtual> impressora;
    std::string semImpressora;  // why there is no queue, when there is none

    QString Dados() const { return pasta.path() + QStringLiteral("/Dados"); }

    // What the programs see: their own settings and session, the display or offscreen, the
    // private print scheduler or, for no printer, a scheduler socket where nothing listens.
    QProcessEnvironment Ambiente(bool offscreen, Impressora caso) const {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("CUPS_SERVER"), caso == Impressora::Presente
                                                           ? impressora->Soquete()
                                                           : pasta.filePath(QStringLiteral("sem-impressora.sock")));
        ambiente.insert(QStringLiteral("VOZER_PRONTO"), QStringLiteral("1"));
        ambiente.insert(QStringLiteral("VOZER_CONFIGURACOES"), pasta.path() + QStringLiteral("/Vozer.conf"));
        ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), pasta.path());
        ambiente.insert(QStringLiteral("DISPLAY"), tela.Nome());
        if (offscreen) ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        else ambiente.remove(QStringLiteral("QT_QPA_PLATFORM"));
        return ambiente;
    }
};

Bancada* bancada = nullptr;

// One commercial shift and 10,000 users of every type, in one transaction.
void CriaBase(const QString& pasta) {
    QDir().mkpath(pasta);
    CriaBaseSqlite(pasta);
    TDatabase banco(pasta);
    CriaTabelasVesk(banco.conexao());
    const int turno = AdicionaTurnoComercial(banco.conexao());
    banco.TransacaoSerializada(0, [&] {
        const RepositorioUsuarios usuarios(banco.conexao());
        for (int codigo = 1; codigo <= Usuarios; ++codigo) {
            TUsuario usuario;
            usuario.Codigo = codigo;
            usuario.Login = QStringLiteral("usuario%1").arg(codigo);
            usuario.Nome = QStringLiteral("FUNCIONARIO %1").arg(codigo, 5, 10, QLatin1Char('0'));
            usuario.Categoria = 0;
            usuario.Tipo = codigo % 5;
            usuario.Turno = turno;
            usuarios.Insere(usuario);
        }
    });
}

// The queue, and the station's own printer check (the toolkit's printer list, as the
// station installs it) finding it through the same socket. The list asks CUPS, which reads
// CUPS_SERVER at its first call: this check is the benchmark's only one.
void PreparaImpressora(Bancada& local) {
    try {
        local.impressora = std::make_unique<ImpressoraVirtual>();
    } catch (const std::exception& erro) {
        local.semImpressora = erro.what();
        return;
    }
    qputenv("CUPS_SERVER", local.impressora->Soquete().toLocal8Bit());
    if (!ExisteImpressora(QPrinterInfo::availablePrinterNames)) local.semImpressora = "a verificação da estação não encontrou a fila de impressão";
    qunsetenv("CUPS_SERVER");
    if (!local.semImpressora.empty()) local.impressora.reset();
}

void InicioLadoALado(benchmark::State& estado, bool offscreen, Impressora caso) {
    if (caso == Impressora::Presente && !bancada->impressora) {
        estado.SkipWithError(bancada->semImpressora.c_str());
        return;
    }
    const QProcessEnvironment ambiente = bancada->Ambiente(offscreen, caso);
    double estacao = 0, minima = 0;
    qint64 cpuEstacao = 0, cpuMinima = 0;
    // One program at a time: each one ends before the other starts.
    const auto mede = [&](const char* programa, double& segundos, qint64& cpu) {
        const ProgramaMedido medido(QString::fromLocal8Bit(programa), {}, ambiente);
        segundos += medido.SegundosAtePronto();
        cpu += medido.NanossegundosDeCpuAtePronto();
        return medido.SegundosAtePronto();
    };
    for (auto _ : estado) {
        estado.SetIterationTime(mede(VOZER_PROGRAMA, estacao, cpuEstacao));
        mede(JANELA_MINIMA, minima, cpuMinima);
    }
    const double vezes = static_cast<double>(estado.iterations());
    estado.counters["janela_minima_ms"] = minima * 1000 / vezes;
    estado.counters["razao"] = estacao / minima;
    // CPU time until ready: what a busy machine inflates least.
    estado.counters["estacao_cpu_ms"] = static_cast<double>(cpuEstacao) / 1e6 / vezes;
    estado.counters["minima_cpu_ms"] = static_cast<double>(cpuMinima) / 1e6 / vezes;
    estado.counters["razao_cpu"] = static_cast<double>(cpuEstacao) / static_cast<double>(cpuMinima);
}
BENCHMARK_CAPTURE(InicioLadoALado, xvfb_impressora, false, Impressora::Presente)
    ->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(InicioLadoALado, xvfb_sem_impressora, false, Impressora::Ausente)
    ->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(InicioLadoALado, offscreen_impressora, true, Impressora::Presente)
    ->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// Both programs started hidden in the tray at the same time, then left alone.
void OciosoNaBandeja(benchmark::State& estado) {
    const int segundos = qEnvironmentVariableIntValue("VOZER_BENCH_SEGUNDOS") > 0
                             ? qEnvironmentVariableIntValue("VOZER_BENCH_SEGUNDOS") : 60;
    const QProcessEnvironment ambiente =
        bancada->Ambiente(false, bancada->impressora ? Impressora::Presente : Impressora::Ausente);
    for (auto _ : estado) {
        const ProgramaMedido estacao(QStringLiteral(VOZER_PROGRAMA), {QStringLiteral("-iconic")}, ambiente);
        const ProgramaMedido minima(QStringLiteral(JANELA_MINIMA), {QStringLiteral("-iconic")}, ambiente);
        QThread::sleep(2);  // past the start-up
        const qint64 inicioEstacao = estacao.NanossegundosDeCpu(), inicioMinima = minima.NanossegundosDeCpu();
        QThread::sleep(segundos);
        const double cpuEstacao = (estacao.NanossegundosDeCpu() - inicioEstacao) / 1e6 * 60 / segundos;
        const double cpuMinima = (minima.NanossegundosDeCpu() - inicioMinima) / 1e6 * 60 / segundos;
        estado.SetIterationTime(segundos);
        estado.counters["estacao_cpu_ms_min"] = cpuEstacao;
        estado.counters["minima_cpu_ms_min"] = cpuMinima;
        estado.counters["estacao_nucleo_pct"] = cpuEstacao / 600;  // ms a minute over 60,000 ms, in %
        estado.counters["razao_cpu"] = cpuEstacao / cpuMinima;
        estado.counters["estacao_rss_mb"] = estacao.MegabytesResidentes();
        estado.counters["estacao_pico_mb"] = estacao.PicoMegabytes();
        estado.counters["minima_rss_mb"] = minima.MegabytesResidentes();
        estado.counters["minima_pico_mb"] = minima.PicoMegabytes();
        estado.counters["razao_pico"] = estacao.PicoMegabytes() / minima.PicoMegabytes();
    }
}
BENCHMARK(OciosoNaBandeja)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication aplicacao(argc, argv);
    benchmark::Initialize(&argc, argv);
    Bancada local;
    bancada = &local;
    qputenv("VOZER_CONFIGURACOES", (local.pasta.path() + QStringLiteral("/Vozer.conf")).toLocal8Bit());
    PreparaImpressora(local);
    CriaBase(local.Dados());
    SalvaParametroTexto(QStringLiteral("BaseDados"), local.Dados());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
