#pragma once

// How the station's window stays within reach on today's desktops: the graphics platform
// it runs on, whether it can bring itself to the front, whether a tray holds its icon, and
// the pre-shift warning as a desktop notification where either is missing.

#include <QByteArray>
#include <QObject>
#include <QString>

class InstanciaUnica;
class NotificacaoAviso;
class TfrmPonto;

struct Desktop {
    QString plataforma;  // the toolkit's platform: "wayland", "xcb", "offscreen"...
    bool sessaoWayland;  // the session is run by a Wayland compositor (X11 through XWayland)
    bool bandeja;        // a system tray shows the station's icon
    static Desktop Atual();
};

// On a Wayland session the station runs as a native Wayland client, falling back to X11
// when the toolkit's Wayland platform is missing; a platform the user chose stands.
// Answers the value for QT_QPA_PLATFORM, empty to leave the toolkit's own choice.
QByteArray PlataformaPreferida(const QByteArray& escolhida, const QByteArray& waylandDisplay,
                               const QByteArray& tipoSessao);
void EscolhePlataforma();  // applies it; before the application object is made

// Whether a request of the station itself brings its window to the front. Under Wayland
// only the compositor decides, and only with an activation token; an X11 client of a
// Wayland session (XWayland) meets the compositor's focus-stealing prevention as well.
bool JanelaSeLevanta(const Desktop& desktop);
// The warning also goes out as a notification where the window cannot come up by
// itself or has no tray icon to come back from.
bool AvisaPorNotificacao(const Desktop& desktop);
QString TextoAviso(const QString& nome, int minutos);

// Brings the window up at the user's call (a second start, a click on the notification),
// with the activation token of that call when there is one.
void AtendeChamada(TfrmPonto& janela, const QString& tokenAtivacao);

// Wires the ways back to the window: a second start, the warning and its notification.
class AlcanceJanela : public QObject {
    Q_OBJECT
public:
    AlcanceJanela(TfrmPonto& janela, InstanciaUnica& instancia, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Avisa();

    TfrmPonto& janela_;
    NotificacaoAviso* notificacao_;
};
