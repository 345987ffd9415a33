// Translation of the program's statements into each back end's dialect, and the writers
// of values into SQL text.

#include "store/Dialeto.h"
#include "store/uPellarDB.h"

#include <QTest>

class TstDialeto : public QObject {
    Q_OBJECT

private slots:
    void sqlite_data() {
        QTest::addColumn<QString>("programa");
        QTest::addColumn<QStringList>("sqlite");
        QTest::newRow("data") << "SELECT * FROM PONTOS WHERE DATA = '03/15/2004' AND COD_USUARIO = 12"
                              << QStringList{"SELECT * FROM PONTOS WHERE DATA = '2004-03-15' AND COD_USUARIO = 12"};
        QTest::newRow("hora fica") << "UPDATE PONTOS SET SAIDA1 = '12:01:05'"
                                   << QStringList{"UPDATE PONTOS SET SAIDA1 = '12:01:05'"};
        QTest::newRow("lógicos") << "UPDATE T SET A = True,B = False,C = TRUE, D=false"
                                 << QStringList{"UPDATE T SET A = 1,B = 0,C = 1, D=0"};
        QTest::newRow("palavras dentro de textos e nomes ficam")
            << "SELECT 'True', \"FALSE\", TRUEX, '3/15/2004', 'x03/15/2004' FROM T"
            << QStringList{"SELECT 'True', \"FALSE\", TRUEX, '3/15/2004', 'x03/15/2004' FROM T"};
        QTest::newRow("não é data") << "SELECT '13/40/2004'" << QStringList{"SELECT '13/40/2004'"};
        QTest::newRow("AUTOINC com chave")
            << "CREATE TABLE PONTOCONF(TURNO AUTOINC,SEGUNDA BOOLEAN,FERIADOS BOOLEAN,PRIMARY KEY(TURNO))"
            << QStringList{"CREATE TABLE PONTOCONF(TURNO INTEGER PRIMARY KEY AUTOINCREMENT,SEGUNDA BOOLEAN,"
                           "FERIADOS BOOLEAN)"};
        QTest::newRow("AUTOINC sem chave") << "CREATE TABLE X (N AUTOINC, Y TIME)"
                                           << QStringList{"CREATE TABLE X (N INTEGER PRIMARY KEY AUTOINCREMENT, Y TIME)"};
        QTest::newRow("chave de outra coluna fica") << "CREATE TABLE X(N AUTOINC,Y TIME,PRIMARY KEY(Y))"
                                                   << QStringList{"CREATE TABLE X(N INTEGER PRIMARY KEY AUTOINCREMENT,"
                                                                  "Y TIME,PRIMARY KEY(Y))"};
        QTest::newRow("ALTER de várias colunas")
            << "ALTER TABLE PONTOCONF ADD SEGUNDA BOOLEAN, ADD TERCA BOOLEAN,ADD QUARTA BOOLEAN"
            << QStringList{"ALTER TABLE PONTOCONF ADD SEGUNDA BOOLEAN", "ALTER TABLE PONTOCONF ADD TERCA BOOLEAN",
                           "ALTER TABLE PONTOCONF ADD QUARTA BOOLEAN"};
        QTest::newRow("ALTER de uma coluna") << "ALTER TABLE PONTOS ADD TURNO SMALLINT"
                                             << QStringList{"ALTER TABLE PONTOS ADD TURNO SMALLINT"};
        QTest::newRow("vazio") << "" << QStringList{""};
    }
    void sqlite() {
        QFETCH(QString, programa);
        QFETCH(QStringList, sqlite);
        QCOMPARE(TraduzParaSqlite(programa), sqlite);
    }

    void postgres_data() {
        QTest::addColumn<QString>("programa");
        QTest::addColumn<QString>("postgres");
        QTest::newRow("sem mudança") << "SELECT * FROM PONTOS WHERE DATA = '03/15/2004' AND ATRASADO = TRUE"
                                     << "SELECT * FROM PONTOS WHERE DATA = '03/15/2004' AND ATRASADO = TRUE";
        QTest::newRow("AUTOINC") << "CREATE TABLE PONTOCONF(TURNO AUTOINC,PRIMARY KEY(TURNO))"
                                 << "CREATE TABLE PONTOCONF(TURNO SERIAL,PRIMARY KEY(TURNO))";
        QTest::newRow("AUTOINC num texto fica") << "SELECT 'AUTOINC'" << "SELECT 'AUTOINC'";
    }
    void postgres() {
        QFETCH(QString, programa);
        QFETCH(QString, postgres);
        QCOMPARE(TraduzParaPostgres(programa), postgres);
    }

    void escritores() {
        QCOMPARE(AjustaSQL(QStringLiteral("SELECT * FROM FERIADOS")), QStringLiteral("SELECT * FROM FERIADOS"));
        QCOMPARE(AjustaSQL(QString()), QString());
        QCOMPARE(SQLData(EncodeDate(2005, 3, 7)), QStringLiteral("'03/07/2005'"));
        QCOMPARE(SQLData(EncodeDate(2005, 12, 31) + 0.75), QStringLiteral("'12/31/2005'"));
        QCOMPARE(SQLHora(EncodeTime(8, 5, 0)), QStringLiteral("'08:05:00'"));
        QCOMPARE(SQLHora(0.5), QStringLiteral("'12:00:00'"));
        QCOMPARE(SQLHora(25.0 / 24), QStringLiteral("'01:00:00'"));
        QCOMPARE(SQLLogico(true), QStringLiteral("True"));
        QCOMPARE(SQLLogico(false), QStringLiteral("False"));
        QCOMPARE(SQLInteiro(12), QStringLiteral("12"));
        QCOMPARE(SQLInteiro(-1), QStringLiteral("-1"));
    }
};

QTEST_GUILESS_MAIN(TstDialeto)
#include "tst_dialeto.moc"
