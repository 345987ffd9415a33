#include "app/NotificacaoAviso.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

#include <utility>

namespace {

const QString Servico = QStringLiteral("org.freedesktop.Notifications");
const QString Caminho = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = Servico;
const QString AcaoPadrao = QStringLiteral("default");
constexpr uchar UrgenciaCritica = 2;  // stays up until the user acts, like the window did

}  // namespace

NotificacaoAviso::NotificacaoAviso(QDBusConnection barramento, QObject* parent)
    : QObject(parent), barramento_(std::move(barramento)) {
    if (!barramento_.isConnected()) return;
    barramento_.connect(Servico, Caminho, Interface, QStringLiteral("ActionInvoked"), this,
                        SLOT(AcaoInvocada(uint, QString)));
    barramento_.connect(Servico, Caminho, Interface, QStringLiteral("ActivationToken"), this,
                        SLOT(TokenAtivacao(uint, QString)));
    barramento_.connect(Servico, Caminho, Interface, QStringLiteral("NotificationClosed"), this,
                        SLOT(Fechada(uint, uint)));
}

// A warning sent (or withdrawn) while the server has not yet answered the previous one
// waits for that answer, so that it replaces (or closes) the previous one instead of
// showing beside it.
void NotificacaoAviso::Envia(const QString& resumo, const QString& texto) {
    if (!barramento_.isConnected()) return;
    retirar_ = false;
    if (respostaPendente_) seguinte_ = {resumo, texto};
    else Notifica(resumo, texto);
}

void NotificacaoAviso::Retira() {
    seguinte_.clear();
    if (respostaPendente_) retirar_ = true;
    else Fecha();
}

void NotificacaoAviso::Fecha() {
    if (!barramento_.isConnected() || ultima_ == 0) return;
    barramento_.asyncCall(
        QDBusMessage::createMethodCall(Servico, Caminho, Interface, QStringLiteral("CloseNotification")) << ultima_);
}

void NotificacaoAviso::Notifica(const QString& resumo, const QString& texto) {
    respostaPendente_ = true;
    QDBusMessage chamada = QDBusMessage::createMethodCall(Servico, Caminho, Interface, QStringLiteral("Notify"));
    const QVariantMap dicas{{QStringLiteral("desktop-entry"), QStringLiteral("vozer")},
                            {QStringLiteral("urgency"), QVariant::fromValue(UrgenciaCritica)}};
    chamada << QStringLiteral("Vozer") << ultima_ << QStringLiteral("vozer") << resumo << texto
            << QStringList{AcaoPadrao, QStringLiteral("Abrir a marcação")} << dicas << -1;
    auto* resposta = new QDBusPendingCallWatcher(barramento_.asyncCall(chamada), this);
    connect(resposta, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* vigia) {
        const QDBusPendingReply<uint> id = *vigia;
        if (!id.isError()) ultima_ = id.value();
        vigia->deleteLater();
        respostaPendente_ = false;
        if (std::exchange(retirar_, false)) {
            Fecha();
        } else if (!seguinte_.isEmpty()) {
            const QStringList seguinte = std::exchange(seguinte_, {});
            Notifica(seguinte[0], seguinte[1]);
        }
    });
}

void NotificacaoAviso::TokenAtivacao(uint id, const QString& token) {
    if (id == ultima_ && id != 0) token_ = token;
}

void NotificacaoAviso::AcaoInvocada(uint id, const QString& acao) {
    if (id != ultima_ || id == 0 || acao != AcaoPadrao) return;
    emit clicada(std::exchange(token_, QString()));
}

void NotificacaoAviso::Fechada(uint id, uint) {
    if (id != ultima_) return;
    ultima_ = 0;
    token_.clear();
}
