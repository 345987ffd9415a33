#include "app/InstanciaUnica.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QTimer>

#include <cstdio>
#include <memory>

#include <unistd.h>

namespace {

// A token is an opaque printable text from the compositor; anything else, or a peer that
// sends more than a token could be, is ignored (the call itself still counts).
constexpr qint64 TamanhoMaximoToken = 512;

QString TokenValido(const QByteArray& recebido) {
    const QByteArray token = recebido.trimmed();
    static const QRegularExpression imprimivel(QStringLiteral("^[\\x21-\\x7e]*$"));
    if (token.size() > TamanhoMaximoToken || !imprimivel.match(QString::fromLatin1(token)).hasMatch()) return {};
    return QString::fromLatin1(token);
}

}  // namespace

InstanciaUnica::InstanciaUnica(QString nome, QObject* parent) : QObject(parent), nome_(std::move(nome)) {}

QString InstanciaUnica::NomePadrao() {
    QString pasta = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (pasta.isEmpty() || !QDir(pasta).exists()) pasta = QDir::tempPath();
    QString tela = qEnvironmentVariable("DISPLAY", qEnvironmentVariable("WAYLAND_DISPLAY"));
    tela.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    return pasta + QStringLiteral("/vozer-%1-%2").arg(getuid()).arg(tela);
}

bool InstanciaUnica::Assume(const QString& tokenAtivacao) {
    QLocalSocket outra;
    outra.connectToServer(nome_);
    if (outra.waitForConnected(1000)) {  // the connection itself is the call
        outra.write(tokenAtivacao.toLatin1() + '\n');
        outra.waitForBytesWritten(1000);
        outra.disconnectFromServer();
        return false;
    }
    QLocalServer::removeServer(nome_);  // left behind by a station that did not end cleanly
    servidor_ = new QLocalServer(this);
    servidor_->setSocketOptions(QLocalServer::UserAccessOption);
    // Without the socket this station still runs, but a second start cannot find it and
    // would run beside it: say so where the session keeps the program's output.
    if (!servidor_->listen(nome_))
        std::fprintf(stderr, "Vozer: a estação não pôde ser chamada por outro início (%s): %s\n",
                     qPrintable(nome_), qPrintable(servidor_->errorString()));
    connect(servidor_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* conexao = servidor_->nextPendingConnection()) Atende(conexao);
    });
    return true;
}

// The call is answered once, when the caller hangs up or has sent its line; a caller
// that sends nothing (an older station) still calls, after a short wait at most.
void InstanciaUnica::Atende(QLocalSocket* conexao) {
    auto atendida = std::make_shared<bool>(false);
    auto atende = [this, conexao, atendida] {
        if (*atendida) return;
        *atendida = true;
        const QString token = TokenValido(conexao->read(TamanhoMaximoToken + 2));
        conexao->abort();
        conexao->deleteLater();
        emit chamada(token);
    };
    connect(conexao, &QLocalSocket::readyRead, conexao, [conexao, atende] {
        if (conexao->canReadLine()) atende();
    });
    connect(conexao, &QLocalSocket::disconnected, conexao, atende);
    QTimer::singleShot(1000, conexao, atende);
}
