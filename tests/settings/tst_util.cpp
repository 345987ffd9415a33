// The small shared routines: key filter, replace-all, temporary folder, printers, time spans.

#include "settings/uUtil.h"

#include <QPrinterInfo>
#include <QTest>

class TstUtil : public QObject {
    Q_OBJECT

private slots:
    void filtraTeclaNumerica_data() {
        QTest::addColumn<QChar>("tecla");
        QTest::addColumn<bool>("passa");
        QTest::newRow("7") << QChar('7') << true;
        QTest::newRow("0") << QChar('0') << true;
        QTest::newRow("9") << QChar('9') << true;
        QTest::newRow("backspace") << QChar(8) << true;
        QTest::newRow("enter") << QChar(13) << true;
        QTest::newRow("a") << QChar('a') << false;
        QTest::newRow("menos") << QChar('-') << false;
        QTest::newRow("espaço") << QChar(' ') << false;
        QTest::newRow("vírgula") << QChar(',') << false;
        QTest::newRow("tab") << QChar(9) << false;
        QTest::newRow("line feed") << QChar(10) << false;
        QTest::newRow("dígito árabe") << QChar(0x0661) << false;
        QTest::newRow("dígito de largura total") << QChar(0xff17) << false;
    }
    void filtraTeclaNumerica() {
        QFETCH(QChar, tecla);
        QFETCH(bool, passa);
        QChar filtrada = tecla;
        FiltraTeclaNumerica(nullptr, filtrada);
        QCOMPARE(filtrada, passa ? tecla : QChar(0));
    }

    void substituiTexto_data() {
        QTest::addColumn<QString>("padrao");
        QTest::addColumn<QString>("novo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("sem distinguir caixa") << "VERDADEIRO" << "TRUE" << "A = verdadeiro OR B = Verdadeiro"
                                              << "A = TRUE OR B = TRUE";
        QTest::newRow("sem sobreposição") << "AA" << "B" << "aaa" << "Ba";
        QTest::newRow("texto inserido não é procurado") << "X" << "XX" << "X" << "XX";
        QTest::newRow("padrão vazio") << "" << "z" << "abc" << "abc";
        QTest::newRow("padrão ausente") << "q" << "z" << "abc" << "abc";
        QTest::newRow("texto vazio") << "a" << "z" << "" << "";
        QTest::newRow("E acentuado não casa com é") << "É" << "e" << "café" << "café";
        QTest::newRow("E casa com e") << "E" << "#" << "Eve" << "#v#";
        QTest::newRow("partes não trocadas mantêm a caixa") << "b" << "-" << "aBcAbC" << "a-cA-C";
        QTest::newRow("trocar por vazio apaga") << "ab" << "" << "xAbyaBz" << "xyz";
        QTest::newRow("seguidos") << "ab" << "X" << "ABab" << "XX";
        QTest::newRow("no início e no fim") << "TIME" << "HORA" << "time = time" << "HORA = HORA";
        QTest::newRow("padrão maior que o texto") << "abcd" << "x" << "abc" << "abc";
        QTest::newRow("novo com a caixa própria") << "true" << "tRuE" << "TRUE" << "tRuE";
    }
    void substituiTexto() {
        QFETCH(QString, padrao);
        QFETCH(QString, novo);
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(SubstituiTexto(padrao, novo, texto), esperado);
    }

    void pastaTemporaria_data() {
        QTest::addColumn<QByteArray>("tmpdir");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("sem barra no fim") << QByteArray("/var/tmp") << "/var/tmp/";
        QTest::newRow("com barra no fim") << QByteArray("/var/tmp/") << "/var/tmp/";
        QTest::newRow("raiz") << QByteArray("/") << "/";
    }
    void pastaTemporaria() {
        QFETCH(QByteArray, tmpdir);
        QFETCH(QString, esperada);
        const QByteArray antes = qgetenv("TMPDIR");
        qputenv("TMPDIR", tmpdir);
        const QString pasta = PastaTemporaria();
        qputenv("TMPDIR", antes);
        QCOMPARE(pasta, esperada);
    }

    void existeImpressora_data() {
        QTest::addColumn<bool>("comLista");
        QTest::addColumn<QStringList>("impressoras");
        QTest::addColumn<bool>("existe");
        QTest::newRow("sem lista instalada") << false << QStringList() << false;
        QTest::newRow("lista vazia") << true << QStringList() << false;
        QTest::newRow("uma impressora") << true << QStringList{"Teste"} << true;
        QTest::newRow("duas impressoras") << true << QStringList{"Teste", "Outra/2"} << true;
    }
    void existeImpressora() {
        QFETCH(bool, comLista);
        QFETCH(QStringList, impressoras);
        QFETCH(bool, existe);
        const ListaImpressoras lista = comLista ? ListaImpressoras([&] { return impressoras; }) : ListaImpressoras();
        QCOMPARE(ExisteImpressora(lista), existe);
    }

    // The station's list (main.cpp) is the toolkit's, through CUPS: a scheduler socket
    // where nothing listens lists no printer, whatever the machine has.
    void semServidorDeImpressaoNaoHaImpressora() {
        qputenv("CUPS_SERVER", "/nao/existe/cups.sock");
        QVERIFY(!ExisteImpressora(QPrinterInfo::availablePrinterNames));
    }

    void diferencaHoras_data() {
        QTest::addColumn<QTime>("fim");
        QTest::addColumn<QTime>("inicio");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("manhã") << QTime(12, 1, 5) << QTime(8, 3, 12) << "03:57:53";
        QTest::newRow("passa da meia-noite") << QTime(2, 0, 0) << QTime(22, 0, 0) << "04:00:00";
        QTest::newRow("iguais") << QTime(9, 30, 0) << QTime(9, 30, 0) << "00:00:00";
        QTest::newRow("um segundo antes da meia-noite") << QTime(0, 0) << QTime(23, 59, 59) << "00:00:01";
        QTest::newRow("quase um dia") << QTime(23, 59, 59) << QTime(0, 0) << "23:59:59";
        QTest::newRow("um segundo a menos") << QTime(17, 0, 0) << QTime(17, 0, 1) << "23:59:59";
    }
    void diferencaHoras() {
        QFETCH(QTime, fim);
        QFETCH(QTime, inicio);
        QFETCH(QString, esperada);
        const qint64 diferenca = DiferencaHoras(fim.msecsSinceStartOfDay(), inicio.msecsSinceStartOfDay());
        QVERIFY(diferenca >= 0 && diferenca < 86400000);
        QCOMPARE(diferenca % 1000, 0);
        QCOMPARE(QTime(0, 0).addMSecs(static_cast<int>(diferenca)).toString(QStringLiteral("HH:mm:ss")), esperada);
    }
};

QTEST_GUILESS_MAIN(TstUtil)
#include "tst_util.moc"
