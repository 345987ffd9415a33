// How the window is reached on each kind of desktop: the platform chosen on a Wayland
// session, when the warning also goes out as a notification, and its text.

#include "app/AlcanceJanela.h"

#include <QTest>

// Three table-driven tests, each a pair of slots: Qt Test runs the one ending in _data to fill a
// table, then calls its namesake once for each row. QFETCH reads the columns by name and type, so
// a column renamed or retyped in one slot must change in the other too. The functions under test
// get the session, platform and tray as plain values, so the rows can describe desktops the
// machine running them does not have.
class TstAlcanceJanela : public QObject {
    Q_OBJECT

private slots:
    // The user's choice comes back unchanged even when both hints say Wayland. Without one, either
    // hint alone is enough for "wayland;xcb", a list Qt tries in order, so xcb is the fallback;
    // with neither, the result is empty.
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
        QFETCH(QByteArray, escolhida);
        QFETCH(QByteArray, waylandDisplay);
        QFETCH(QByteArray, tipoSessao);
        QFETCH(QByteArray, esperada);
        QCOMPARE(PlataformaPreferida(escolhida, waylandDisplay, tipoSessao), esperada);
    }

    void avisoPorNotificacao_data() {
        QTest::addColumn<QString>("plataforma");
        QTest::addColumn<bool>("sessaoWayland");
        QTest::addColumn<bool>("bandeja");
        QTest::addColumn<bool>("seLevanta");
        QTest::addColumn<bool>("notifica");
        const QString wayland = QStringLiteral("wayland"), xcb = QStringLiteral("xcb");
        // In each row notifica is the opposite of seLevanta: the notification replaces a window
        // that cannot raise itself. The tray changes neither result, which is why both session
        // kinds are tried with and without it.
        QTest::newRow("Wayland com bandeja") << wayland << true << true << false << true;
        QTest::newRow("Wayland sem bandeja (GNOME)") << wayland << true << false << false << true;
        QTest::newRow("X11 com bandeja") << xcb << false << true << true << false;
        QTest::newRow("X11 sem bandeja") << xcb << false << false << true << true;
        // The platform alone does not decide: xcb inside a Wayland session expects the Wayland
        // answers, while the same xcb in the rows above expects the window to raise itself.
        QTest::newRow("XWayland com bandeja") << xcb << true << true << false << true;
        QTest::newRow("wayland-egl") << QStringLiteral("wayland-egl") << true << true << false << true;
    }
    void avisoPorNotificacao() {
        QFETCH(QString, plataforma);
        QFETCH(bool, sessaoWayland);
        QFETCH(bool, bandeja);
        QFETCH(bool, seLevanta);
        QFETCH(bool, notifica);
        // The values go in by position, and the last two are both bool: swapped, they would still
        // compile and describe another desktop.
        const Desktop desktop{plataforma, sessaoWayland, bandeja};
        QCOMPARE(JanelaSeLevanta(desktop), seLevanta);
        QCOMPARE(AvisaPorNotificacao(desktop), notifica);
    }

    void textoDoAviso_data() {
        QTest::addColumn<int>("minutos");
        QTest::addColumn<QString>("texto");
        const QString clique = QStringLiteral(" Clique aqui para abrir a marcação.");
        // Zero has a sentence of its own, 1 takes the singular "Falta 1 minuto" and 10 the plural
        // "Faltam 10 minutos".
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
};

QTEST_MAIN(TstAlcanceJanela)
#include "tst_alcance_janela.moc"
