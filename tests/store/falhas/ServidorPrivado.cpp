#include "ServidorPrivado.h"

#include "SessaoPostgres.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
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
    pronto_ = PreparaPasta() &&
              Roda("initdb", {"-D", pasta_.path() + "/dados", "-A", "trust", "-U", "postgres", "-E", "UTF8", "--no-sync"}) &&
              PgCtl({"start"});
}

// The standby's settings are copied before the primary is told to wait for it, so that once
// promoted it waits for no one.
ServidorPrivado::ServidorPrivado(ReservaDe reserva) {
    ServidorPrivado& primario = reserva.primario;
    pronto_ = primario.Pronto() && PreparaPasta() &&
              Roda("pg_basebackup", {"-D", pasta_.path() + "/dados", "-h", primario.Pasta(), "-p", "5432", "-U",
                                     "postgres", "-X", "stream", "-R", "--no-sync"}) &&
              PgCtl({"start"});
    if (!pronto_) return;
    SessaoPostgres sessao(primario.Conexao());
    sessao.Executa("ALTER SYSTEM SET synchronous_standby_names = '*'");
    sessao.Executa("SELECT pg_reload_conf()");
    const QDeadlineTimer prazo(60000);
    while (sessao.Executa("SELECT count(*) FROM pg_stat_replication WHERE sync_state = 'sync'") != "1") {
        if (prazo.hasExpired()) {
            pronto_ = false;
            return;
        }
        QThread::msleep(100);
    }
}

bool ServidorPrivado::PreparaPasta() {
    if (!pasta_.isValid() || !QFile::exists(PgBin + "initdb")) return false;
    QFile::setPermissions(pasta_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                             QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                             QFileDevice::ExeOther);
    return ::geteuid() != 0 || QProcess::execute("chown", {"postgres:postgres", pasta_.path()}) == 0;
}

ServidorPrivado::~ServidorPrivado() {
    if (pronto_) Roda("pg_ctl", {"-D", pasta_.path() + "/dados", "-m", "immediate", "stop"});
}

QString ServidorPrivado::Conexao() const {
    return QStringLiteral("host=%1 port=5432 user=postgres dbname=postgres").arg(pasta_.path());
}

bool ServidorPrivado::Reinicia() { return PgCtl({"restart", "-m", "fast"}); }

bool ServidorPrivado::Para() { return PgCtl({"stop", "-m", "fast"}); }

bool ServidorPrivado::Inicia() { return PgCtl({"start"}); }

bool ServidorPrivado::Derruba() {
    pronto_ = !Roda("pg_ctl", {"-D", pasta_.path() + "/dados", "-m", "immediate", "stop"});
    return !pronto_;
}

bool ServidorPrivado::Promove() { return Roda("pg_ctl", {"-D", pasta_.path() + "/dados", "-w", "promote"}); }

bool ServidorPrivado::PgCtl(const QStringList& argumentos) {
    return Roda("pg_ctl", QStringList{"-D", pasta_.path() + "/dados", "-l", pasta_.path() + "/servidor.log", "-w", "-o",
                                      "-k " + pasta_.path() + " -c listen_addresses='' -c fsync=off"} +
                              argumentos);
}
