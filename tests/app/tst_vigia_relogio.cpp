// The station's watch over its clock: a warning when it is more than 30 s from the server's,
// withdrawn when it comes back; a database out of reach says nothing of the clock.

#include "BaseTeste.h"
#include "app/VigiaRelogio.h"
#include "settings/Relogio.h"
#include "store/ConfiancaDoRelogio.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTimer>

class TstVigiaRelogio : public QObject {
    Q_OBJECT

private slots:
    void relogioForaDoLimiteEDeVolta() {
        EXIGE_MOTOR(MotorTeste::PostgreSQL);
        BaseTeste base(MotorTeste::PostgreSQL);
        RelogioFixo relogio(QDateTime::currentDateTime().addSecs(45));
        VigiaRelogio vigia(base.banco(), relogio);
        QSignalSpy avisos(&vigia, &VigiaRelogio::avisoMudou);

        vigia.Confere();
        QCOMPARE(avisos.size(), 1);
        QVERIFY2(vigia.Aviso().startsWith("O relógio desta estação está 45 s adiantado"), qPrintable(vigia.Aviso()));
        auto* proxima = vigia.findChild<QTimer*>("tmRelogio");
        QVERIFY(proxima && proxima->isActive());
        QCOMPARE(proxima->remainingTime() > VigiaRelogio::IntervaloMs - 60000, true);

        vigia.Confere();  // the same warning is not given twice
        QCOMPARE(avisos.size(), 1);

        relogio.Define(QDateTime::currentDateTime());
        vigia.Confere();
        QCOMPARE(avisos.size(), 2);
        QCOMPARE(avisos.last().first().toString(), QString());
    }

    void semServidorOSistemaResponde() {
        BaseTeste base(MotorTeste::SQLite);
        VigiaRelogio vigia(base.banco(), RelogioDoSistema());
        vigia.Confere();
        QCOMPARE(vigia.Aviso(), TextoDoAvisoDoRelogio(std::nullopt, SistemaSincronizado()));
    }

    void baseForaDeAlcanceNaoDizNadaDoRelogio() {
        QTemporaryDir pasta;
        TDatabase banco(pasta.path() + "/nao-existe");
        VigiaRelogio vigia(banco, RelogioDoSistema());
        QSignalSpy avisos(&vigia, &VigiaRelogio::avisoMudou);
        vigia.Confere();
        QCOMPARE(avisos.size(), 0);
        QVERIFY(vigia.findChild<QTimer*>("tmRelogio")->isActive());  // tried again in an hour
    }
};

QTEST_MAIN(TstVigiaRelogio)
#include "tst_vigia_relogio.moc"
