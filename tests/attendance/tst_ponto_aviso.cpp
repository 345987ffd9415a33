// The pre-shift warning decision: the one second before each scheduled punch, days off,
// advances that are no whole minute, and the empty time that is midnight.

#include "TurnosTeste.h"
#include "attendance/uAviso.h"

#include <QtTest>

namespace {

TDateTime Segunda() { return EncodeDate(2026, 3, 2); }
TDateTime Sabado() { return EncodeDate(2026, 3, 7); }

// 08:00, 12:00, 14:00, 18:00 Monday to Friday; with `soManha` the afternoon times are empty.
TPontoConf TurnoDaSemana(bool soManha) {
    TPontoConf turno = TurnoComercial();
    for (int dia = 0; dia < 7; ++dia) {
        turno.DiasUteis[dia] = dia >= 1 && dia <= 5;
        if (soManha) turno.Horarios[2 * 7 + dia] = turno.Horarios[3 * 7 + dia] = 0;
    }
    return turno;
}

}  // namespace

class TstPontoAviso : public QObject {
    Q_OBJECT

private slots:
    void horaDoAviso_data() {
        QTest::addColumn<bool>("soManha");
        QTest::addColumn<QString>("antecedencia");
        QTest::addColumn<TDateTime>("agora");
        QTest::addColumn<bool>("avisa");
        QTest::newRow("o segundo do aviso") << false << "5" << Segunda() + HM(7, 55) << true;
        QTest::newRow("o segundo seguinte") << false << "5" << Segunda() + HM(7, 55, 1) << false;
        QTest::newRow("o segundo anterior") << false << "5" << Segunda() + HM(7, 54, 59) << false;
        QTest::newRow("antecedência zero") << false << "0" << Segunda() + HM(8, 0) << true;
        QTest::newRow("saída da tarde") << false << "2" << Segunda() + HM(17, 58) << true;
        QTest::newRow("dia de folga") << false << "2" << Sabado() + HM(7, 58) << false;
        QTest::newRow("antecedência que não é minuto") << false << "abc" << Segunda() + HM(7, 58) << false;
        QTest::newRow("antecedência de 60") << false << "60" << Segunda() + HM(7, 0) << false;
        QTest::newRow("horário vazio é meia-noite") << true << "2" << Segunda() + HM(23, 58) << true;
    }
    void horaDoAviso() {
        QFETCH(bool, soManha);
        QFETCH(QString, antecedencia);
        QFETCH(TDateTime, agora);
        QFETCH(bool, avisa);
        QCOMPARE(HoraDoAviso(TurnoDaSemana(soManha), antecedencia, agora), avisa);
    }
};

QTEST_GUILESS_MAIN(TstPontoAviso)
#include "tst_ponto_aviso.moc"
