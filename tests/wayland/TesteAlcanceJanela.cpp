// How the window is reached on each kind of desktop: the platform chosen on a Wayland
// session, when the warning also goes out as a notification, its text, and the activation
// token a second start hands to the running station.

#include "AlcanceJanela.h"
#include "InstanciaUnica.h"

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Checks the platform choice, the notification decision and the warning text as plain function
// calls over data rows, and the hand-over between two stations over a real local socket. Qt Test
// pairs each test slot with the slot of the same name plus "_data" and runs it once per row. The
// two socket tests share no state: each makes its own temporary directory and server name, and
// both stations live in one process, so the first hears the call through the test's own event
// loop.
class TesteAlcanceJanela : public QObject {
    Q_OBJECT

private slots:
    // Either sign of a Wayland session, the display name or the session type, is enough for
    // "wayland;xcb". With neither, the expected answer is empty, and a platform already chosen
    // comes back unchanged even when both signs are present.
    void plataformaPreferida_data() {
        QTest::addColumn<QByteArray>("escolhida");
        QTest::addColumn<QByteArray>("waylandDisplay");
        QTest::addColumn<QByteArray>("tipoSessao");
        QTest::addColumn<QByteArray>("esperada");
        QTest::newRow("sessão Wayland") << QByteArray() << QByteArray("wayland-0") << QByteArray("wayland")
                                        << QByteArray("wayland;xcb");
        QTest::newRow("só o tipo da sessão") << QByteArray() << QByteArray() << QByteArray("wayland")
                                             << QByteArray("wayland;xcb");
        QTest::newRow("só o soquete") << QByteArray() << QByteArray("wayland-1") << QByteArray()
                                      << QByteArray("wayland;xcb");
        QTest::newRow("sessão X11") << QByteArray() << QByteArray() << QByteArray("x11") << QByteArray();
        QTest::newRow("escolha do usuário vale") << QByteArray("xcb") << QByteArray("wayland-0")
                                                 << QByteArray("wayland") << QByteArray("xcb");
    }
    void plataformaPreferida() {
        // QFETCH finds a column by its name and type, so both must match the addColumn call or the
        // test aborts.
        QFETCH(QByteArray, escolhida);
        QFETCH(QByteArray, waylandDisplay);
        QFETCH(QByteArray, tipoSessao);
        QFETCH(QByteArray, esperada);
        QCOMPARE(PlataformaPreferida(escolhida, waylandDisplay, tipoSessao), esperada);
    }

    // The window is expected to raise itself only with xcb outside a Wayland session; xcb inside
    // one counts as Wayland. The notification is left out in a single case, X11 with a tray:
    // without the tray it is sent even though the window can raise.
    void avisoPorNotificacao_data() {
        QTest::addColumn<QString>("plataforma");
        QTest::addColumn<bool>("sessaoWayland");
        QTest::addColumn<bool>("bandeja");
        QTest::addColumn<bool>("seLevanta");
        QTest::addColumn<bool>("notifica");
        const QString wayland = QStringLiteral("wayland"), xcb = QStringLiteral("xcb");
        QTest::newRow("Wayland com bandeja") << wayland << true << true << false << true;
        QTest::newRow("Wayland sem bandeja (GNOME)") << wayland << true << false << false << true;
        QTest::newRow("X11 com bandeja") << xcb << false << true << true << false;
        QTest::newRow("X11 sem bandeja") << xcb << false << false << true << true;
        QTest::newRow("XWayland com bandeja") << xcb << true << true << false << true;
        QTest::newRow("wayland-egl") << QStringLiteral("wayland-egl") << true << true << false << true;
    }
    void avisoPorNotificacao() {
        QFETCH(QString, plataforma);
        QFETCH(bool, sessaoWayland);
        QFETCH(bool, bandeja);
        QFETCH(bool, seLevanta);
        QFETCH(bool, notifica);
        // The two flags are filled by position, so swapping them would still compile and test the
        // wrong desktop.
        const Desktop desktop{plataforma, sessaoWayland, bandeja};
        QCOMPARE(JanelaSeLevanta(desktop), seLevanta);
        QCOMPARE(AvisaPorNotificacao(desktop), notifica);
    }

    // Covers the three wordings: zero has its own sentence, 1 takes the singular "Falta 1 minuto"
    // and 10 the plural "Faltam 10 minutos". The invitation to click ends all of them.
    void textoDoAviso_data() {
        QTest::addColumn<int>("minutos");
        QTest::addColumn<QString>("texto");
        const QString clique = QStringLiteral(" Clique aqui para abrir a marcação.");
        QTest::newRow("na hora") << 0 << QStringLiteral("Chegou o horário de ponto de ANA.") + clique;
        QTest::newRow("um minuto") << 1 << QStringLiteral("Falta 1 minuto para o horário de ponto de ANA.") + clique;
        QTest::newRow("dez minutos") << 10
                                     << QStringLiteral("Faltam 10 minutos para o horário de ponto de ANA.") + clique;
    }
    void textoDoAviso() {
        QFETCH(int, minutos);
        QFETCH(QString, texto);
        QCOMPARE(TextoAviso(QStringLiteral("ANA"), minutos), texto);
    }

    // The token of the second start's launcher reaches the running station; what cannot
    // be a token is dropped, the call itself stands.
    void segundaEstacaoEntregaOToken_data() {
        QTest::addColumn<QString>("enviado");
        QTest::addColumn<QString>("recebido");
        QTest::newRow("token") << QStringLiteral("gnome-shell/Vozer/1234-5-host_TIME42")
                               << QStringLiteral("gnome-shell/Vozer/1234-5-host_TIME42");
        QTest::newRow("sem token") << QString() << QString();
        QTest::newRow("com espaço") << QStringLiteral("a b") << QString();
        // Shows that 600 characters are too many, not where the limit lies.
        QTest::newRow("longo demais") << QString(600, QLatin1Char('x')) << QString();
    }
    void segundaEstacaoEntregaOToken() {
        QFETCH(QString, enviado);
        QFETCH(QString, recebido);
        // Declared before the stations, so the directory is removed only after they are destroyed.
        QTemporaryDir pasta;
        const QString nome = pasta.path() + QStringLiteral("/vozer-teste");
        InstanciaUnica primeira(nome);
        QVERIFY(primeira.Assume());
        // The spy records only what is emitted after it exists, so it has to be in place before
        // the second station calls.
        QSignalSpy chamadas(&primeira, &InstanciaUnica::chamada);
        InstanciaUnica segunda(nome);
        // False means the name is already held.
        QVERIFY(!segunda.Assume(enviado));
        QTRY_COMPARE(chamadas.count(), 1);
        QCOMPARE(chamadas.first().first().toString(), recebido);
    }

    // A caller that connects and says nothing (an older station, or one that hangs)
    // still brings the window up, after a short wait at most.
    void chamadaSemLinhaAindaChama() {
        QTemporaryDir pasta;
        const QString nome = pasta.path() + QStringLiteral("/vozer-teste");
        InstanciaUnica primeira(nome);
        QVERIFY(primeira.Assume());
        QSignalSpy chamadas(&primeira, &InstanciaUnica::chamada);
        // Stays connected until the test ends and writes nothing, so a disconnection can't be what
        // triggers the call.
        QLocalSocket calada;
        calada.connectToServer(nome);
        QVERIFY(calada.waitForConnected(1000));
        QTRY_COMPARE_WITH_TIMEOUT(chamadas.count(), 1, 3000);
        QCOMPARE(chamadas.first().first().toString(), QString());
        // Keeps the event loop running after the first call, so that a late second one for the
        // same connection would be counted.
        QTest::qWait(1200);
        QCOMPARE(chamadas.count(), 1);
    }
};

QTEST_MAIN(TesteAlcanceJanela)
#include "TesteAlcanceJanela.moc"
