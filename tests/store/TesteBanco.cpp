// The engine on both back ends: statements of the program, readings, transactions.

#include "BaseTeste.h"
#include "store/ErroBanco.h"
#include "store/uPellarDB.h"

#include <QTest>

class TesteBanco : public QObject {
    Q_OBJECT

private slots:
    void leituras_data() { AdicionaMotores(); }
    void leituras() {
        BASE_TESTE(base);
        base.executa("CREATE TABLE PONTOS (COD_USUARIO INTEGER, TURNO SMALLINT, DATA DATE, ENTRADA1 TIME, "
                     "EXTRA2 TIME, ATRASADO BOOLEAN, ADIANTADO BOOLEAN)");
        base.executa("INSERT INTO PONTOS (COD_USUARIO,TURNO,DATA,ENTRADA1,ATRASADO,ADIANTADO) VALUES "
                     "(12,1,'03/07/2005','08:05:00',True,False)");
        TXQuery q;
        q.SQL << "SELECT * FROM PONTOS WHERE DATA = '03/07/2005' AND COD_USUARIO = 12";
        q.Open();
        QVERIFY(!q.IsEmpty());
        QCOMPARE(q.FieldByName("data").AsDateTime(), EncodeDate(2005, 3, 7));
        QCOMPARE(q.FieldByName("DATA").AsString(), QStringLiteral("07/03/2005"));
        QCOMPARE(q.FieldByName("ENTRADA1").AsString(), QStringLiteral("08:05:00"));
        QCOMPARE(q.FieldByName("ENTRADA1").AsDateTime(), EncodeTime(8, 5, 0));
        QCOMPARE(q.FieldByName("ATRASADO").AsString(), QStringLiteral("True"));
        QCOMPARE(q.FieldByName("ATRASADO").AsInteger(), 1);
        QCOMPARE(q.FieldByName("ADIANTADO").AsBoolean(), false);
        QCOMPARE(q.FieldByName("EXTRA2").AsDateTime(), 0.0);
        QCOMPARE(q.FieldByName("EXTRA2").AsString(), QString());
        QCOMPARE(q.FieldByName("TURNO").AsInteger(), 1);
        QVERIFY_THROWS_EXCEPTION(ErroBanco, q.FieldByName("NADA"));
    }
};

QTEST_GUILESS_MAIN(TesteBanco)
#include "TesteBanco.moc"
