#include "ServidorPrivado.h"

#include <QFile>
#include <QProcess>
#include <unistd.h>

namespace {

const QString PgBin = QStringLiteral("/usr/lib/postgresql/15/bin/");

// Runs a server program, as postgres when the test runs as root; true when it ended with 0.
bool Roda(const QString& programa, const QStringList& argumentos) {
    QProcess processo;
    if (::geteuid() == 0)
        processo.start(QStringLiteral("runuser"), QStringList{"-u", "postgres", "--", PgBin + programa} + argumentos);
    else
        processo.start(PgBin + programa, argumentos);
    if (!processo.waitForFinished(120000)) {
        processo.kill();
        processo.waitForFinished();
        return false;
    }
    if (processo.exitCode() != 0) qWarning("%s: %s", qPrintable(programa), processo.readAllStandardError().constData());
    return processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == 0;
}

}  // namespace

ServidorPrivado::ServidorPrivado() {
    if (!pasta_.isValid() || !QFile::exists(PgBin + "initdb")) return;
    QFile::setPermissions(pasta_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                             QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                             QFileDevice::ExeOther);
    if (::geteuid() == 0 && QProcess::execute("chown", {"postgres:postgres", pasta_.path()}) != 0) return;
    pronto_ = Roda("initdb", {"-D", pasta_.path() + "/dados", "-A", "trust", "-U", "postgres", "-E", "UTF8", "--no-sync"}) &&
              PgCtl({"start"});
}

ServidorPrivado::~ServidorPrivado() {
    if (pronto_) Roda("pg_ctl", {"-D", pasta_.path() + "/dados", "-m", "immediate", "stop"});
}

QString ServidorPrivado::Conexao() const {
    return QStringLiteral("host=%1 port=5432 user=postgres dbname=postgres").arg(pasta_.path());
}

bool ServidorPrivado::Reinicia() { return PgCtl({"restart", "-m", "fast"}); }

bool ServidorPrivado::PgCtl(const QStringList& argumentos) {
    return Roda("pg_ctl", QStringList{"-D", pasta_.path() + "/dados", "-l", pasta_.path() + "/servidor.log", "-w", "-o",
                                      "-k " + pasta_.path() + " -c listen_addresses='' -c fsync=off"} +
                              argumentos);
}
