#include "InstanciaUnica.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>

#include <unistd.h>

InstanciaUnica::InstanciaUnica(QString nome, QObject* parent) : QObject(parent), nome_(std::move(nome)) {}

QString InstanciaUnica::NomePadrao() {
    QString pasta = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (pasta.isEmpty() || !QDir(pasta).exists()) pasta = QDir::tempPath();
    QString tela = qEnvironmentVariable("DISPLAY", qEnvironmentVariable("WAYLAND_DISPLAY"));
    tela.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    return pasta + QStringLiteral("/vozer-%1-%2").arg(getuid()).arg(tela);
}

bool InstanciaUnica::Assume() {
    QLocalSocket outra;
    outra.connectToServer(nome_);
    if (outra.waitForConnected(1000)) return false;  // the connection itself is the call
    QLocalServer::removeServer(nome_);  // left behind by a station that did not end cleanly
    servidor_ = new QLocalServer(this);
    servidor_->setSocketOptions(QLocalServer::UserAccessOption);
    servidor_->listen(nome_);
    connect(servidor_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* conexao = servidor_->nextPendingConnection()) {
            conexao->deleteLater();
            emit chamada();
        }
    });
    return true;
}
