#include "ExecucaoPrograma.h"

#include <QProcess>

namespace {
constexpr int PrazoMs = 300000;  // far beyond any run: a hung program fails instead of hanging the test
}

Execucao Executa(const QString& programa, const QStringList& argumentos, const QProcessEnvironment& ambiente) {
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    processo.start(programa, argumentos);
    if (!processo.waitForStarted()) return {-1, {}, processo.errorString()};  // not an exit code 0
    if (!processo.waitForFinished(PrazoMs)) {
        processo.kill();
        processo.waitForFinished();
    }
    return {processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1,
            QString::fromUtf8(processo.readAllStandardOutput()), QString::fromUtf8(processo.readAllStandardError())};
}
