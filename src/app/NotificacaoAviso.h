#pragma once

// The pre-shift warning as a desktop notification (freedesktop notifications over the
// session's D-Bus), for desktops where the window cannot come up by itself or has no tray
// to come back from. A click on it ("default" action) asks for the window, with the
// activation token the notification server handed over, if any.

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>

class NotificacaoAviso : public QObject {
    Q_OBJECT
public:
    explicit NotificacaoAviso(QDBusConnection barramento = QDBusConnection::sessionBus(), QObject* parent = nullptr);

    // Shows the warning, replacing the previous one while it is still up. Without a
    // notification server nothing happens: the warning then is the window alone.
    void Envia(const QString& resumo, const QString& texto);
    // Takes the warning off the screen once the user has the window.
    void Retira();
    // The server has not yet answered with the id of the last one sent: a click on it
    // cannot be told from a click on another program's notification until then.
    bool AguardaResposta() const { return respostaPendente_; }

signals:
    void clicada(const QString& tokenAtivacao);

private slots:
    void AcaoInvocada(uint id, const QString& acao);
    void TokenAtivacao(uint id, const QString& token);
    void Fechada(uint id, uint motivo);

private:
    void Notifica(const QString& resumo, const QString& texto);
    void Fecha();

    QDBusConnection barramento_;
    bool respostaPendente_ = false;  // the id of the last one sent is not known yet
    QStringList seguinte_;           // summary and text to send once it is
    bool retirar_ = false;           // or to take it off the screen then
    uint ultima_ = 0;  // the warning on screen, 0 when none
    QString token_;    // sent by the server just before a click on it, for that click
};
