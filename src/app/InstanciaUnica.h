#pragma once

// One station per desktop session: the first one listens on a local socket private to
// the user and that display; a later start finds it there, asks it to come to the front
// and gives way. The later start hands over the activation token its launcher gave it
// (Wayland's xdg-activation), the one thing that lets the first station take the focus.

#include <QObject>
#include <QString>

class QLocalServer;

class InstanciaUnica : public QObject {
    Q_OBJECT
public:
    explicit InstanciaUnica(QString nome = NomePadrao(), QObject* parent = nullptr);

    // True when this process is the station of the session (it listens from now on);
    // false when another station answered, which has been asked to come to the front
    // with the given activation token (empty when the launcher gave none).
    bool Assume(const QString& tokenAtivacao = {});

    // $XDG_RUNTIME_DIR (or the temporary folder) + "/vozer-<user>-<display>".
    static QString NomePadrao();

signals:
    // Another start asked this station to come to the front; its token, or empty.
    void chamada(const QString& tokenAtivacao);

private:
    void Atende(class QLocalSocket* conexao);

    QString nome_;
    QLocalServer* servidor_ = nullptr;
};
