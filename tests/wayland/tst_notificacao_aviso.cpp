// The warning's notification over a private D-Bus session with the test notification
// server: what it sends, that a warning still up is replaced rather than repeated, that
// a click on it (and only on it) asks for the window with the server's token, and that
// it is taken off the screen on request.

#include "app/NotificacaoAviso.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TstNotificacaoAviso : public QObject {
    Q_OBJECT

    QTemporaryDir pasta_;
    QProcess barramento_, servidor_;
    QString endereco_;

    QStringList Linhas() {  // what the server recorded so far
        servidor_.waitForReadyRead(200);
        linhas_ += QString::fromUtf8(servidor_.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return linhas_;
    }
    QStringList Recebidas() { return Linhas().filter(QStringLiteral("notificacao ")); }
    void Clica(uint id, const QString& token) {
        QDBusInterface controle(QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/teste"),
                                QStringLiteral("teste.Notificacoes"), Conexao());
        QVERIFY(controle.call(QStringLiteral("Clica"), id, token).type() != QDBusMessage::ErrorMessage);
    }
    QDBusConnection Conexao() { return QDBusConnection(QStringLiteral("teste")); }
    QStringList linhas_;

private slots:
    void initTestCase() {
        const QString soquete = pasta_.path() + QStringLiteral("/barramento");
        endereco_ = QStringLiteral("unix:path=") + soquete;
        barramento_.start(QStringLiteral("dbus-daemon"),
                          {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--address=") + endereco_});
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(soquete), 10000);
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), endereco_);
        servidor_.setProcessEnvironment(ambiente);
        servidor_.start(QStringLiteral(SERVIDOR_NOTIFICACOES), {});
        QVERIFY(servidor_.waitForReadyRead(10000));
        QCOMPARE(servidor_.readLine().trimmed(), QByteArray("servidor pronto"));
        QVERIFY(QDBusConnection::connectToBus(endereco_, QStringLiteral("teste")).isConnected());
    }
    void cleanupTestCase() {
        QDBusConnection::disconnectFromBus(QStringLiteral("teste"));
        servidor_.kill();
        barramento_.kill();
        servidor_.waitForFinished();
        barramento_.waitForFinished();
    }

    void avisoSubstituiOQueAindaEstaNaTelaECliqueTrazOToken() {
        NotificacaoAviso notificacao(Conexao());
        QSignalSpy cliques(&notificacao, &NotificacaoAviso::clicada);
        notificacao.Envia(QStringLiteral("Vozer - Marcação de Vozer"), QStringLiteral("Faltam 2 minutos."));
        QTRY_COMPARE(Recebidas().size(), 1);
        QCOMPARE(Recebidas().first(),
                 QStringLiteral("notificacao id=1 app=Vozer icone=vozer resumo=Vozer - Marcação de Vozer "
                                "texto=Faltam 2 minutos. acoes=default,Abrir a marcação urgencia=2 entrada=vozer"));
        notificacao.Envia(QStringLiteral("Vozer - Marcação de Vozer"), QStringLiteral("Falta 1 minuto."));
        QTRY_COMPARE(Recebidas().size(), 2);
        QVERIFY2(Recebidas().last().startsWith(QStringLiteral("notificacao id=1 ")), qPrintable(Recebidas().last()));

        QTRY_VERIFY(!notificacao.AguardaResposta());  // a user clicks on what the station knows
        Clica(7, QStringLiteral("token-de-outra"));  // another program's notification
        Clica(1, QStringLiteral("token-do-clique"));
        QTRY_COMPARE(cliques.size(), 1);
        QCOMPARE(cliques.first().first().toString(), QStringLiteral("token-do-clique"));

        // Closed by the click: the next warning is a new notification, its click has no
        // token when the server sends none.
        notificacao.Envia(QStringLiteral("Vozer - Marcação de Vozer"), QStringLiteral("Chegou o horário."));
        QTRY_COMPARE(Recebidas().size(), 3);
        QVERIFY2(Recebidas().last().startsWith(QStringLiteral("notificacao id=2 ")), qPrintable(Recebidas().last()));
        QTRY_VERIFY(!notificacao.AguardaResposta());
        Clica(2, QString());
        QTRY_COMPARE(cliques.size(), 2);
        QCOMPARE(cliques.last().first().toString(), QString());
        QTest::qWait(200);
        QCOMPARE(cliques.size(), 2);

        // Taken off the screen once the user has the window: the next one is new again.
        notificacao.Envia(QStringLiteral("Vozer - Marcação de Vozer"), QStringLiteral("Falta 1 minuto."));
        QTRY_COMPARE(Recebidas().size(), 4);
        QVERIFY2(Recebidas().last().startsWith(QStringLiteral("notificacao id=3 ")), qPrintable(Recebidas().last()));
        notificacao.Retira();
        QTRY_VERIFY(Linhas().contains(QStringLiteral("fechada id=3")));
        QTest::qWait(200);  // the server's NotificationClosed
        notificacao.Envia(QStringLiteral("Vozer - Marcação de Vozer"), QStringLiteral("Chegou o horário."));
        QTRY_COMPARE(Recebidas().size(), 5);
        QVERIFY2(Recebidas().last().startsWith(QStringLiteral("notificacao id=4 ")), qPrintable(Recebidas().last()));
    }
};

QTEST_MAIN(TstNotificacaoAviso)
#include "tst_notificacao_aviso.moc"
