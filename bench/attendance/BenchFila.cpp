// The off-line queue: a punch written to the station's queue file (on the disk before the
// worker is told), and a queue of 1,000 punches sent to the database once it answers again,
// each through the same rules as an on-line punch, one transaction per punch.

#include "BaseAtendimento.h"
#include "BenchAtendimento.h"

#include "attendance/PontoComFila.h"
#include "record/FilaPontos.h"

#include <QTemporaryDir>
#include <stdexcept>

namespace {

constexpr int PontosNaFila = 1000;
constexpr int UsuariosNaFila = 500;

// Punch i of a queue: users 1..500, the entry then the exit, on a day of its own per queue
// (after the days the other benchmarks punch).
QDateTime MomentoNaFila(int fila, int i) {
    const QDate dia(2027, 1, 1);
    return QDateTime(dia.addDays(fila), QTime(8 + 9 * (i / UsuariosNaFila), i % 60));
}

void MedeEnfileira(benchmark::State& estado, bool postgres) {
    const QString pastaDados = BaseDoMotor(postgres).pasta();
    const QTemporaryDir pasta;
    const FilaPontos fila(pasta.path() + QStringLiteral("/Fila/fila.sqlite"));
    int i = 0;
    for (auto _ : estado) {
        fila.Acrescenta(pastaDados, QStringLiteral("bench"), i % UsuariosNaFila + 1, 0, MomentoNaFila(0, i));
        ++i;
    }
    estado.SetItemsProcessed(estado.iterations());
}

int filasEnviadas = 0;

void MedeEnvio(benchmark::State& estado, bool postgres) {
    SessaoVozer sessao(postgres);
    CarregaTurnos(sessao.banco, sessao.escala);
    CarregaUsuarios(sessao.banco, sessao.escala, sessao.usuarios);
    const QString pastaDados = BaseDoMotor(postgres).pasta();
    for (auto _ : estado) {
        estado.PauseTiming();
        const QTemporaryDir pasta;
        const FilaPontos fila(pasta.path() + QStringLiteral("/Fila/fila.sqlite"));
        const int numero = ++filasEnviadas + (postgres ? 1000 : 0);
        for (int i = 0; i < PontosNaFila; ++i)
            fila.Acrescenta(pastaDados, QStringLiteral("bench"), i % UsuariosNaFila + 1, i / UsuariosNaFila,
                            MomentoNaFila(numero, i));
        estado.ResumeTiming();
        const EnvioDaFila envio = EnviaFila(sessao.banco, sessao.escala, sessao.usuarios.lista.get(), fila);
        if (envio.enviados != PontosNaFila) throw std::runtime_error("a fila não foi enviada inteira");
    }
    estado.SetItemsProcessed(estado.iterations() * PontosNaFila);
}

}  // namespace

void RegistraFila(bool postgres) {
    if (!postgres)  // the queue is a file of the station's own, whatever the back end
        benchmark::RegisterBenchmark("Fila/enfileira", MedeEnfileira, false)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(postgres ? "Fila/postgresql/envio-1000" : "Fila/sqlite/envio-1000", MedeEnvio, postgres)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
}
