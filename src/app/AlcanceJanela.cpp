#include "app/AlcanceJanela.h"

#include "app/AplicacaoVozer.h"
#include "app/InstanciaUnica.h"
#include "app/NotificacaoAviso.h"
#include "app/frPonto.h"

#include <QApplication>
#include <QEvent>
#include <QSystemTrayIcon>

namespace {

bool PlataformaWayland(const QString& plataforma) { return plataforma.startsWith(QLatin1String("wayland")); }

}  // namespace

Desktop Desktop::Atual() {
    const QString plataforma = QApplication::platformName();
    return {plataforma,
            PlataformaWayland(plataforma) || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland"),
            QSystemTrayIcon::isSystemTrayAvailable()};
}

QByteArray PlataformaPreferida(const QByteArray& escolhida, const QByteArray& waylandDisplay,
                               const QByteArray& tipoSessao) {
    if (!escolhida.isEmpty()) return escolhida;
    if (!waylandDisplay.isEmpty() || tipoSessao == "wayland") return QByteArrayLiteral("wayland;xcb");
    return {};
}

void EscolhePlataforma() {
    const QByteArray plataforma =
        PlataformaPreferida(qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"), qgetenv("XDG_SESSION_TYPE"));
    if (!plataforma.isEmpty()) qputenv("QT_QPA_PLATFORM", plataforma);
}

bool JanelaSeLevanta(const Desktop& desktop) {
    if (PlataformaWayland(desktop.plataforma)) return false;
    if (desktop.plataforma == QLatin1String("xcb")) return !desktop.sessaoWayland;
    return true;
}

bool AvisaPorNotificacao(const Desktop& desktop) { return !JanelaSeLevanta(desktop) || !desktop.bandeja; }

QString TextoAviso(const QString& nome, int minutos) {
    QString texto;
    if (minutos <= 0) texto = QStringLiteral("Chegou o horário de ponto de %1.").arg(nome);
    else if (minutos == 1) texto = QStringLiteral("Falta 1 minuto para o horário de ponto de %1.").arg(nome);
    else texto = QStringLiteral("Faltam %1 minutos para o horário de ponto de %2.").arg(minutos).arg(nome);
    return texto + QStringLiteral(" Clique aqui para abrir a marcação.");
}

// A Wayland program cannot undo a minimise, nor learn of one: a window that is not in
// front is mapped anew, which the compositor shows as a new window (and focuses when
// the token allows). Not while a box of the station waits on it: the box stays tied to
// its window. The toolkit takes the token from the environment when it asks for the
// focus.
void AtendeChamada(TfrmPonto& janela, const QString& tokenAtivacao) {
    const bool wayland = PlataformaWayland(QApplication::platformName());
    if (wayland && janela.isVisible() && !janela.isActiveWindow() && !QApplication::activeModalWidget())
        janela.hide();
    if (wayland && !tokenAtivacao.isEmpty()) qputenv("XDG_ACTIVATION_TOKEN", tokenAtivacao.toUtf8());
    janela.MostraJanela();
    qunsetenv("XDG_ACTIVATION_TOKEN");
}

AlcanceJanela::AlcanceJanela(TfrmPonto& janela, InstanciaUnica& instancia, QObject* parent)
    : QObject(parent), janela_(janela), notificacao_(new NotificacaoAviso(QDBusConnection::sessionBus(), this)) {
    // The compositor, the dock and the notification server link the window to the entry.
    QApplication::setDesktopFileName(QStringLiteral("vozer"));
    const auto atende = [this](const QString& token) { Protege([&] { AtendeChamada(janela_, token); }); };
    connect(&instancia, &InstanciaUnica::chamada, this, atende);
    connect(notificacao_, &NotificacaoAviso::clicada, this, atende);
    connect(&janela, &TfrmPonto::avisou, this, [this] { Protege([this] { Avisa(); }); });
    janela.installEventFilter(this);
}

// The user has the window in front: the warning's notification has done its job.
bool AlcanceJanela::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == &janela_ && evento->type() == QEvent::WindowActivate) notificacao_->Retira();
    return QObject::eventFilter(objeto, evento);
}

// Just before the tick asks for the window (so that one shown from the tray is not
// mapped twice): on Wayland the window comes up as at the user's call, and where it may
// not come up by itself the warning goes out as a notification too, unless the user has
// the window in front already. Once the window is in front the notification goes. A
// window the station minimised is not in front, even where the compositor left it on
// the screen with the focus (X11 windows under some Wayland compositors).
void AlcanceJanela::Avisa() {
    const Desktop desktop = Desktop::Atual();
    if (PlataformaWayland(desktop.plataforma)) AtendeChamada(janela_, {});
    const bool naFrente = janela_.isActiveWindow() && !janela_.isMinimized();
    const TUsuario* usuario = janela_.UsuarioDoAviso();
    if (AvisaPorNotificacao(desktop) && !naFrente && usuario)
        notificacao_->Envia(janela_.windowTitle(),
                            TextoAviso(usuario->Nome, janela_.Nucleo().opcoes.TempoAviso.toInt()));
}
