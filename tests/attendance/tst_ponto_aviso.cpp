// The pre-shift warning decision: the one second before each scheduled punch, days off,
// advances that are no whole minute, and the empty time that is midnight.

#include "TurnosTeste.h"
#include "attendance/uAviso.h"

#include <QtTest>

namespace {

QDateTime Segunda(int h, int m, int s = 0) { return QDateTime(QDate(2026, 3, 2), QTime(h, m, s)); }
QDateTime Sabado(int h, int m) { return QDateTime(QDate(2026, 3, 7), QTime(h, m)); }

// 08:00, 12:00, 14:00, 18:00 Monday to Friday; with `soManha` the afternoon times are empty.
TPontoConf TurnoDaSemana(bool soManha) {
    TPontoConf turno = TurnoComercial();
    for (int dia = 0; dia < 7; ++dia) {
        turno.Dias[dia].util = dia >= 1 && dia <= 5;
        if (soManha) turno.Dias[dia].horas[2] = turno.Dias[dia].horas[3] = std::nullopt;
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
        QTest::addColumn<QDateTime>("agora");
        QTest::addColumn<bool>("avisa");
        QTest::newRow("o segundo do aviso") << false << "5" << Segunda(7, 55) << true;
        QTest::newRow("o segundo seguinte") << false << "5" << Segunda(7, 55, 1) << false;
        QTest::newRow("o segundo anterior") << false << "5" << Segunda(7, 54, 59) << false;
        QTest::newRow("antecedência zero") << false << "0" << Segunda(8, 0) << true;
        QTest::newRow("saída da tarde") << false << "2" << Segunda(17, 58) << true;
        QTest::newRow("dia de folga") << false << "2" << Sabado(7, 58) << false;
        QTest::newRow("antecedência que não é minuto") << false << "abc" << Segunda(7, 58) << false;
        QTest::newRow("antecedência de 60") << false << "60" << Segunda(7, 0) << false;
        QTest::newRow("horário vazio é meia-noite") << true << "2" << Segunda(23, 58) << true;
    }
    void horaDoAviso() {
        QFETCH(bool, soManha);
        QFETCH(QString, antecedencia);
        QFETCH(QDateTime, agora);
        QFETCH(bool, avisa);
        QCOMPARE(HoraDoAviso(TurnoDaSemana(soManha), antecedencia, agora), avisa);
    }
};

QTEST_GUILESS_MAIN(TstPontoAviso)
#include "tst_ponto_aviso.moc"
