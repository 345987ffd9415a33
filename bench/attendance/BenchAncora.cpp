// The anchor line of a punch alone, as the station writes it after each commit: the file
// named for the data folder (ArquivoDeAncoras) and the row's line appended (GravaAncora),
// against the C library appending the same line, made beforehand, to a file it keeps open.

#include "BenchAtendimento.h"

#include "record/AncorasDiario.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace {

// A punch's journal row as the station writes it.
RegistroDiario Marcacao() {
    RegistroDiario r;
    r.nsr = 123456;
    r.tipo = 7;
    r.codUsuario = 250;
    r.cpf = QStringLiteral("11144477735");
    r.dia = QStringLiteral("2025-01-02");
    r.dataHora = QStringLiteral("2025-01-02T08:01:07-0300");
    r.gravacao = QStringLiteral("2025-01-02T08:01:09-0300");
    r.estacao = QStringLiteral("estacao-de-medida");
    r.coletor = QStringLiteral("03");
    r.marcacao = 0;
    r.hash = QString(64, u'a');
    r.hashDiario = QString(64, u'b');
    return r;
}

void AncoraVozer(benchmark::State& estado) {
    const QTemporaryDir estacao;
    const QString pasta = estacao.filePath(QStringLiteral("Dados"));
    if (!QDir().mkpath(pasta)) throw std::runtime_error("Dados");
    qputenv("XDG_DATA_HOME", QFile::encodeName(estacao.path()));
    const RegistroDiario registro = Marcacao();
    for (auto _ : estado) GravaAncora(ArquivoDeAncoras(pasta), registro);
}

void AncoraBruto(benchmark::State& estado) {
    const QByteArray linha = LinhaDaAncora(AncoraDe(Marcacao()));
    const QTemporaryDir estacao;
    const QByteArray arquivo = QFile::encodeName(estacao.filePath(QStringLiteral("ancora-bruta.txt")));
    const int descritor = ::open(arquivo.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (descritor < 0) throw std::runtime_error("ancora-bruta.txt");
    for (auto _ : estado)
        if (::write(descritor, linha.constData(), static_cast<size_t>(linha.size())) != linha.size())
            throw std::runtime_error("ancora-bruta.txt");
    ::close(descritor);
}

}  // namespace

void RegistraAncora() {
    benchmark::RegisterBenchmark("Ancora/vozer", AncoraVozer)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Ancora/bruto", AncoraBruto)->Unit(benchmark::kMicrosecond);
}
