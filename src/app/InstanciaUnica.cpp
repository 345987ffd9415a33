#include "app/InstanciaUnica.h"

#include "app/CredencialPar.h"
#include "app/PastaPrivada.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QStandardPaths>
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

// Without XDG_RUNTIME_DIR Qt makes a runtime folder 0700 under the temporary folder; one
// that another user made first under that name is refused by Qt and by the check here. A
// runtime folder that is set but open to others is no place to guess around: none.
QString PastaDoSocket() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return PastaDeExecucao();
    const QString qt = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return PastaSoDoUsuario(qt) ? qt : QString();
}

// Where the session keeps the program's output.
void Avisa(const QString& texto) { std::fprintf(stderr, "Vozer: %s\n", qPrintable(texto)); }

}  // namespace

InstanciaUnica::InstanciaUnica(QString nome, QObject* parent) : QObject(parent), nome_(std::move(nome)) {}

QString InstanciaUnica::NomePadrao() {
    const QString pasta = PastaDoSocket();
    if (pasta.isEmpty()) return {};
    QString tela = qEnvironmentVariable("DISPLAY", qEnvironmentVariable("WAYLAND_DISPLAY"));
    tela.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    return pasta + QStringLiteral("/vozer-%1-%2").arg(getuid()).arg(tela);
}

bool InstanciaUnica::Assume(const QString& tokenAtivacao) {
    // A station that cannot guard its place still starts: a time clock that does not
    // open is worse than two that do.
    if (nome_.isEmpty()) {
        Avisa(QStringLiteral("sem uma pasta só do usuário (XDG_RUNTIME_DIR ausente ou aberta a outros usuários), "
                             "a estação não pode ser chamada por outro início."));
        return true;
    }
    QLocalSocket outra;
    outra.connectToServer(nome_);
    if (outra.waitForConnected(1000)) {
        if (ParDoMesmoUsuario(outra.socketDescriptor())) {  // the connection itself is the call
            outra.write(tokenAtivacao.toLatin1() + '\n');
            outra.waitForBytesWritten(1000);
            outra.disconnectFromServer();
            return false;
        }
        outra.abort();  // not a station of this user: it gets nothing, and this one starts
        Avisa(QStringLiteral("o socket %1 não é de uma estação deste usuário; ignorado.").arg(nome_));
    }
    QLocalServer::removeServer(nome_);  // left behind by a station that did not end cleanly
    servidor_ = new QLocalServer(this);
    servidor_->setSocketOptions(QLocalServer::UserAccessOption);
    // Without the socket this station still runs, but a second start cannot find it and
    // would run beside it: say so where the session keeps the program's output.
    if (!servidor_->listen(nome_))
        Avisa(QStringLiteral("a estação não pôde ser chamada por outro início (%1): %2")
                  .arg(nome_, servidor_->errorString()));
    connect(servidor_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* conexao = servidor_->nextPendingConnection()) Atende(conexao);
    });
    return true;
}

// The call is answered once, when the caller hangs up or has sent its line; a caller
// that sends nothing (an older station) still calls, after a short wait at most.
// A caller of another user is hung up on before anything is read: no call, no token.
void InstanciaUnica::Atende(QLocalSocket* conexao) {
    if (!ParDoMesmoUsuario(conexao->socketDescriptor())) {
        conexao->abort();
        conexao->deleteLater();
        return;
    }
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
