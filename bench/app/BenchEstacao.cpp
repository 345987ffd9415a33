// The station as a process on a database of 10,000 users, side by side with a minimal Qt
// window (JanelaMinima.cpp): time from the process start to the window ready, CPU while
// idle in the tray, resident memory. See README.md.

#include "LayoutVesk.h"
#include "Processos.h"
#include "settings/uUtil.h"
#include "store/Banco.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

namespace {

constexpr int Usuarios = 10000;

struct Bancada {
    QTemporaryDir pasta;  // data folder, registry and runtime folder of the programs
    TelaVirtual tela;

    QString Dados() const { return pasta.path() + QStringLiteral("/Dados"); }

    // What the programs see: their own registry and session, the display or offscreen.
    QProcessEnvironment Ambiente(bool offscreen) const {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("VOZER_PRONTO"), QStringLiteral("1"));
        ambiente.insert(QStringLiteral("VOZER_REGISTRO"), pasta.path() + QStringLiteral("/Vozer.reg"));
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
    Aliases::Define(QStringLiteral("VESK"), pasta);
    CriaTabelas();
    const int turno = AdicionaTurno(TurnoNovo::Comercial());
    DataBaseVESK().TransacaoSerializada(0, [&] {
        for (int codigo = 1; codigo <= Usuarios; ++codigo) {
            UsuarioNovo usuario;
            usuario.codigo = codigo;
            usuario.login = QStringLiteral("usuario%1").arg(codigo);
            usuario.nome = QStringLiteral("FUNCIONARIO %1").arg(codigo, 5, 10, QLatin1Char('0'));
            usuario.tipo = codigo % 5;
            usuario.turno = turno;
            AdicionaUsuario(usuario, LayoutVesk::Atual());
        }
    });
    DataBaseVESK().Close();
}

void InicioLadoALado(benchmark::State& estado, bool offscreen) {
    const QProcessEnvironment ambiente = bancada->Ambiente(offscreen);
    double estacao = 0, minima = 0;
    for (auto _ : estado) {
        const double e = ProgramaMedido(QStringLiteral(VOZER_PROGRAMA), {}, ambiente).SegundosAtePronto();
        const double m = ProgramaMedido(QStringLiteral(JANELA_MINIMA), {}, ambiente).SegundosAtePronto();
        estado.SetIterationTime(e);
        estacao += e;
        minima += m;
    }
    estado.counters["janela_minima_ms"] = minima * 1000 / static_cast<double>(estado.iterations());
    estado.counters["razao"] = estacao / minima;
}
BENCHMARK_CAPTURE(InicioLadoALado, xvfb, false)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(InicioLadoALado, offscreen, true)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// Both programs started hidden in the tray at the same time, then left alone.
void OciosoNaBandeja(benchmark::State& estado) {
    const int segundos = qEnvironmentVariableIntValue("VOZER_BENCH_SEGUNDOS") > 0
                             ? qEnvironmentVariableIntValue("VOZER_BENCH_SEGUNDOS") : 60;
    const QProcessEnvironment ambiente = bancada->Ambiente(false);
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
    qputenv("VOZER_REGISTRO", (local.pasta.path() + QStringLiteral("/Vozer.reg")).toLocal8Bit());
    CriaBase(local.Dados());
    SalvaParametroTexto(QStringLiteral("BaseDados"), local.Dados());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
