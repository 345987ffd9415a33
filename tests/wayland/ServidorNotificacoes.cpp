// A notification server for the tests, on the session bus it is started on, and with
// "--bandeja" a tray host as well (a StatusNotifierWatcher that records the items shown).
// It records every notification, closing and tray item on standard output, one line each,
//   item SERVICE
//   fechada id=N
//   notificacao id=N app=A icone=I resumo=R texto=T acoes=a1,a2 urgencia=U entrada=E
// and clicks one on request of the test script:
//   gdbus call --session --dest org.freedesktop.Notifications --object-path /teste
//     --method teste.Notificacoes.Clica ID TOKEN
// sends ActivationToken(ID, TOKEN) when TOKEN is not empty, then ActionInvoked(ID,
// "default") and NotificationClosed(ID, 2), as a desktop's server does on a click.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

#include <cstdio>

namespace {

const QString Caminho = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");

void Sinal(const QString& nome, const QVariantList& argumentos) {
    QDBusMessage sinal = QDBusMessage::createSignal(Caminho, Interface, nome);
    sinal.setArguments(argumentos);
    QDBusConnection::sessionBus().send(sinal);
}

}  // namespace

class Notificacoes : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public slots:
    QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }

    QString GetServerInformation(QString& fabricante, QString& versao, QString& especificacao) {
        fabricante = QStringLiteral("teste");
        versao = QStringLiteral("1");
        especificacao = QStringLiteral("1.2");
        return QStringLiteral("servidor-de-teste");
    }

    uint Notify(const QString& app, uint substitui, const QString& icone, const QString& resumo, const QString& texto,
                const QStringList& acoes, const QVariantMap& dicas, int) {
        const uint id = substitui ? substitui : ++ultimo_;
        std::printf("notificacao id=%u app=%s icone=%s resumo=%s texto=%s acoes=%s urgencia=%d entrada=%s\n", id,
                    qPrintable(app), qPrintable(icone), qPrintable(resumo), qPrintable(texto),
                    qPrintable(acoes.join(QLatin1Char(','))), dicas.value(QStringLiteral("urgency")).toInt(),
                    qPrintable(dicas.value(QStringLiteral("desktop-entry")).toString()));
        std::fflush(stdout);
        return id;
    }

    void CloseNotification(uint id) {
        std::printf("fechada id=%u\n", id);
        std::fflush(stdout);
        Sinal(QStringLiteral("NotificationClosed"), {id, 3u});
    }

private:
    uint ultimo_ = 0;
};

class Controle : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "teste.Notificacoes")
public slots:
    void Clica(uint id, const QString& token) {
        if (!token.isEmpty()) Sinal(QStringLiteral("ActivationToken"), {id, token});
        Sinal(QStringLiteral("ActionInvoked"), {id, QStringLiteral("default")});
        Sinal(QStringLiteral("NotificationClosed"), {id, 2u});
    }
};

// The tray host's side of the StatusNotifierItem protocol; a click on an item is the
// test script calling the item's Activate.
class Bandeja : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ HostRegistrado)
    Q_PROPERTY(int ProtocolVersion READ Versao)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ Itens)
public:
    bool HostRegistrado() const { return true; }
    int Versao() const { return 0; }
    QStringList Itens() const { return itens_; }
public slots:
    void RegisterStatusNotifierItem(const QString& servico, const QDBusMessage& mensagem) {
        // An item names its own service, or only its path on the caller's connection.
        const QString item = servico.startsWith(QLatin1Char('/')) ? mensagem.service() : servico;
        itens_ << item;
        std::printf("item %s\n", qPrintable(item));
        std::fflush(stdout);
    }
    void RegisterStatusNotifierHost(const QString&) {}

private:
    QStringList itens_;
};

int main(int argc, char** argv) {
    QCoreApplication aplicacao(argc, argv);
    QDBusConnection barramento = QDBusConnection::sessionBus();
    Notificacoes notificacoes;
    Controle controle;
    Bandeja bandeja;
    const bool comBandeja = aplicacao.arguments().contains(QStringLiteral("--bandeja"));
    if (!barramento.registerObject(Caminho, &notificacoes, QDBusConnection::ExportAllSlots) ||
        !barramento.registerObject(QStringLiteral("/teste"), &controle, QDBusConnection::ExportAllSlots) ||
        !barramento.registerService(Interface) ||
        (comBandeja && (!barramento.registerObject(QStringLiteral("/StatusNotifierWatcher"), &bandeja,
                                                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties) ||
                        !barramento.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"))))) {
        std::fprintf(stderr, "servidor de notificações: %s\n", qPrintable(barramento.lastError().message()));
        return 1;
    }
    std::printf("servidor pronto\n");
    std::fflush(stdout);
    return aplicacao.exec();
}

#include "ServidorNotificacoes.moc"
