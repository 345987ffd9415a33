/*
 * Runs the helper and measured programs as child processes, each owned by one object whose
 * constructor returns only once its child is usable and throws std::runtime_error when that takes
 * too long. TelaVirtual and ImpressoraVirtual come first: their display name and socket path go
 * into the environment handed to ProgramaMedido, which starts a program, waits for its "pronto"
 * line and freezes the time and CPU spent so far. Later readings come from /proc by process ID, so
 * they need the program still running. The destructors ask the children to end and wait for them.
 */
#include "Processos.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <csignal>
#include <stdexcept>
#include <sys/prctl.h>

namespace {

// Both marks count: a server can hold the lock file without its socket being there, and the other
// way round.
bool DisplayLivre(int numero) {
    return !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(numero)) &&
           !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(numero));
}

// The value of one field in MiB. The kernel writes "VmRSS:  204800 kB": cutting the label,
// trimming and taking the first word leaves 204800, which gives 200. A process that has gone, or a
// missing field, gives 0.
double LeStatus(qint64 pid, const char* campo) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& linha : status.readAll().split('\n'))
        if (linha.startsWith(campo)) return linha.mid(qstrlen(campo)).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// cupsd and lpadmin live in /usr/sbin, which is not on every user's PATH.
QString Executavel(const QString& nome) {
    // When neither search finds the program the result is empty, the start fails and the caller's
    // own message names the package to install.
    const QString achado = QStandardPaths::findExecutable(nome);
    return achado.isEmpty() ? QStandardPaths::findExecutable(nome, {QStringLiteral("/usr/sbin")}) : achado;
}

void Grava(const QString& caminho, const QString& texto) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(texto.toUtf8()) < 0)
        throw std::runtime_error(("não foi possível gravar " + caminho).toStdString());
}

// Its own folders and logs, no network listener, no browsing, no web pages, and a policy
// without authentication (only this run reaches the socket); file: devices for the queue.
void ConfiguraAgendador(const QTemporaryDir& pasta) {
    // The socket path must stay the one Soquete() gives: the constructor waits for that file and
    // lpadmin connects to it.
    Grava(pasta.filePath(QStringLiteral("cupsd.conf")), QStringLiteral(
        "Listen %1\nBrowsing No\nWebInterface No\nLogLevel warn\n"
        "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n").arg(pasta.filePath(QStringLiteral("cups.sock"))));
    QString arquivos = QStringLiteral("ServerRoot %1\nFileDevice Yes\n").arg(pasta.path());
    // One folder for all of them, writable by the user running the benchmark and removed with the
    // QTemporaryDir.
    for (const char* diretiva : {"StateDir", "CacheDir", "RequestRoot", "TempDir"})
        arquivos += QStringLiteral("%1 %2\n").arg(QLatin1String(diretiva), pasta.path());
    // The directive is also the file name: with the folder /tmp/q, "ErrorLog" becomes "ErrorLog
    // /tmp/q/ErrorLog".
    for (const char* registro : {"ErrorLog", "AccessLog", "PageLog"})
        arquivos += QStringLiteral("%1 %2/%1\n").arg(QLatin1String(registro), pasta.path());
    Grava(pasta.filePath(QStringLiteral("cups-files.conf")), arquivos);
}

}  // namespace

TelaVirtual::TelaVirtual() {
    // Starts well above the low numbers that desktop sessions take.
    int numero = 90;
    while (!DisplayLivre(numero)) ++numero;
    nome_ = QStringLiteral(":%1").arg(numero);
    servidor_.start(QStringLiteral("Xvfb"), {nome_, QStringLiteral("-screen"), QStringLiteral("0"),
                                            QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QElapsedTimer espera;
    espera.start();
    // The socket shows that the server is there to be connected to; trayer, started next, would
    // fail without it.
    while (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(numero))) {
        if (espera.elapsed() > 10000 || servidor_.state() == QProcess::NotRunning)
            throw std::runtime_error("o Xvfb não iniciou (instale o pacote xvfb)");
        QThread::msleep(20);
    }
    // Without its own DISPLAY, trayer would go to the user's desktop, if there is one.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("DISPLAY"), nome_);
    bandeja_.setProcessEnvironment(ambiente);
    bandeja_.start(QStringLiteral("trayer"), {QStringLiteral("--expand"), QStringLiteral("false"),
                                              QStringLiteral("--widthtype"), QStringLiteral("request")});
    QThread::msleep(1500);  // trayer takes the tray selection
}

TelaVirtual::~TelaVirtual() {
    // The tray first, since it is a client of the X server.
    for (QProcess* processo : {&bandeja_, &servidor_}) {
        processo->terminate();
        processo->waitForFinished(5000);
    }
}

ImpressoraVirtual::ImpressoraVirtual() {
    if (!pasta_.isValid()) throw std::runtime_error("não foi possível criar a pasta da impressora");
    ConfiguraAgendador(pasta_);
    // The scheduler ends with this process even when the run is cut short.
    agendador_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // Merged, so that the error raised below carries what cupsd wrote on either channel.
    agendador_.setProcessChannelMode(QProcess::MergedChannels);
    // With -f cupsd stays in the foreground as a direct child, which terminate() and the death
    // signal can reach.
    agendador_.start(Executavel(QStringLiteral("cupsd")),
                     {QStringLiteral("-f"), QStringLiteral("-c"), pasta_.filePath(QStringLiteral("cupsd.conf")),
                      QStringLiteral("-s"), pasta_.filePath(QStringLiteral("cups-files.conf"))});
    QElapsedTimer espera;
    espera.start();
    bool iniciou = agendador_.waitForStarted(5000);
    // waitForFinished(20) is both the pause between two looks at the socket and the check that
    // cupsd has not ended; either its end or the 10 s limit clears iniciou.
    while (iniciou && !QFile::exists(Soquete()))
        iniciou = espera.elapsed() < 10000 && !agendador_.waitForFinished(20);
    if (!iniciou)
        throw std::runtime_error("o cupsd não iniciou (instale o pacote cups-daemon): " + agendador_.readAll().toStdString());
    QProcess fila;
    fila.setProcessChannelMode(QProcess::MergedChannels);
    // -E comes after -p on purpose: there it enables the queue and makes it accept jobs, while
    // before -p it would ask for encryption.
    fila.start(Executavel(QStringLiteral("lpadmin")),
               {QStringLiteral("-h"), Soquete(), QStringLiteral("-p"), QStringLiteral("Teste"), QStringLiteral("-E"),
                QStringLiteral("-v"), QStringLiteral("file:///dev/null"), QStringLiteral("-m"), QStringLiteral("raw")});
    if (!fila.waitForFinished(10000) || fila.exitStatus() != QProcess::NormalExit || fila.exitCode() != 0)
        throw std::runtime_error("o lpadmin não criou a fila (instale o pacote cups-client): " +
                                 fila.readAll().toStdString());
}

ImpressoraVirtual::~ImpressoraVirtual() {
    agendador_.terminate();
    if (!agendador_.waitForFinished(5000)) agendador_.kill();
    agendador_.waitForFinished(1000);
}

ProgramaMedido::ProgramaMedido(const QString& programa, const QStringList& argumentos,
                               const QProcessEnvironment& ambiente) {
    processo_.setProcessEnvironment(ambiente);
    processo_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer relogio;
    relogio.start();
    processo_.start(programa, argumentos);
    QByteArray saida;
    // The output is accumulated because one read may bring only part of the line. The 30 s limit
    // applies to each wait for output, and the wait also fails when the program ends early.
    while (!saida.contains("pronto\n")) {
        if (!processo_.waitForReadyRead(30000))
            throw std::runtime_error(("o programa não ficou pronto: " + programa).toStdString());
        saida += processo_.readAllStandardOutput();
    }
    // The clock is read before the CPU time, so that walking /proc is not counted in the start-up.
    segundosAtePronto_ = relogio.nsecsElapsed() / 1e9;
    cpuAtePronto_ = NanossegundosDeCpu();
}

ProgramaMedido::~ProgramaMedido() {
    processo_.terminate();
    if (!processo_.waitForFinished(10000)) processo_.kill();
}

// The sum of the run times of every thread (schedstat, in nanoseconds).
qint64 ProgramaMedido::NanossegundosDeCpu() const {
    // Only threads alive now are listed in /proc, so the time of those already ended is not in the
    // sum.
    qint64 total = 0;
    const QString tarefas = QStringLiteral("/proc/%1/task").arg(processo_.processId());
    for (const QString& tarefa : QDir(tarefas).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile estatistica(tarefas + QLatin1Char('/') + tarefa + QStringLiteral("/schedstat"));
        // The first field is the time on a CPU: "1500000 20000 12" adds 1.5 ms. A thread that ends
        // after the listing is skipped.
        if (estatistica.open(QIODevice::ReadOnly)) total += estatistica.readAll().split(' ').first().toLongLong();
    }
    return total;
}

double ProgramaMedido::MegabytesResidentes() const { return LeStatus(processo_.processId(), "VmRSS:"); }

double ProgramaMedido::PicoMegabytes() const { return LeStatus(processo_.processId(), "VmHWM:"); }
