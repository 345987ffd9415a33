#include "Processos.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <stdexcept>

namespace {

bool DisplayLivre(int numero) {
    return !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(numero)) &&
           !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(numero));
}

double LeStatus(qint64 pid, const char* campo) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& linha : status.readAll().split('\n'))
        if (linha.startsWith(campo)) return linha.mid(qstrlen(campo)).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

}  // namespace

TelaVirtual::TelaVirtual() {
    int numero = 90;
    while (!DisplayLivre(numero)) ++numero;
    nome_ = QStringLiteral(":%1").arg(numero);
    servidor_.start(QStringLiteral("Xvfb"), {nome_, QStringLiteral("-screen"), QStringLiteral("0"),
                                            QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QElapsedTimer espera;
    espera.start();
    while (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(numero))) {
        if (espera.elapsed() > 10000 || servidor_.state() == QProcess::NotRunning)
            throw std::runtime_error("o Xvfb não iniciou (instale o pacote xvfb)");
        QThread::msleep(20);
    }
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("DISPLAY"), nome_);
    bandeja_.setProcessEnvironment(ambiente);
    bandeja_.start(QStringLiteral("trayer"), {QStringLiteral("--expand"), QStringLiteral("false"),
                                              QStringLiteral("--widthtype"), QStringLiteral("request")});
    QThread::msleep(1500);  // trayer takes the tray selection
}

TelaVirtual::~TelaVirtual() {
    for (QProcess* processo : {&bandeja_, &servidor_}) {
        processo->terminate();
        processo->waitForFinished(5000);
    }
}

ProgramaMedido::ProgramaMedido(const QString& programa, const QStringList& argumentos,
                               const QProcessEnvironment& ambiente) {
    processo_.setProcessEnvironment(ambiente);
    processo_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer relogio;
    relogio.start();
    processo_.start(programa, argumentos);
    QByteArray saida;
    while (!saida.contains("pronto\n")) {
        if (!processo_.waitForReadyRead(30000))
            throw std::runtime_error(("o programa não ficou pronto: " + programa).toStdString());
        saida += processo_.readAllStandardOutput();
    }
    segundosAtePronto_ = relogio.nsecsElapsed() / 1e9;
}

ProgramaMedido::~ProgramaMedido() {
    processo_.terminate();
    if (!processo_.waitForFinished(10000)) processo_.kill();
}

// The sum of the run times of every thread (schedstat, in nanoseconds).
qint64 ProgramaMedido::NanossegundosDeCpu() const {
    qint64 total = 0;
    const QString tarefas = QStringLiteral("/proc/%1/task").arg(processo_.processId());
    for (const QString& tarefa : QDir(tarefas).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile estatistica(tarefas + QLatin1Char('/') + tarefa + QStringLiteral("/schedstat"));
        if (estatistica.open(QIODevice::ReadOnly)) total += estatistica.readAll().split(' ').first().toLongLong();
    }
    return total;
}

double ProgramaMedido::MegabytesResidentes() const { return LeStatus(processo_.processId(), "VmRSS:"); }

double ProgramaMedido::PicoMegabytes() const { return LeStatus(processo_.processId(), "VmHWM:"); }
