#pragma once

// One station per desktop session: the first one listens on a local socket private to
// the user and that display; a later start finds it there, asks it to come to the front
// and gives way. The later start hands over the activation token its launcher gave it
// (Wayland's xdg-activation), the one thing that lets the first station take the focus.
// The socket lies only in a folder of the user's alone, and each end first checks that
// the other runs as the same user: no other local user can take the station's place,
// keep it from starting, or receive or send a token.

#include <QObject>
#include <QString>

class QLocalServer;

class InstanciaUnica : public QObject {
    Q_OBJECT
public:
    explicit InstanciaUnica(QString nome = NomePadrao(), QObject* parent = nullptr);

    // True when this process is the station of the session (it listens from now on, when
    // it has a name); false when another station of this user answered, which has been
    // asked to come to the front with the given activation token (empty when the launcher
    // gave none).
    bool Assume(const QString& tokenAtivacao = {});

    // "vozer-<user>-<display>" in $XDG_RUNTIME_DIR, or else in the runtime folder Qt makes
    // for the user under the temporary folder, each only when it is the user's alone;
    // empty when neither is: the station then starts with no guard, and says why.
    static QString NomePadrao();

signals:
    // Another start asked this station to come to the front; its token, or empty.
    void chamada(const QString& tokenAtivacao);

private:
    void Atende(class QLocalSocket* conexao);

    QString nome_;
    QLocalServer* servidor_ = nullptr;
};
