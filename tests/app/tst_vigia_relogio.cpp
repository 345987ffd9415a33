// The station's watch over its clock: a warning when it is more than 30 s from the server's,
// written to the journal's clock record at each check, withdrawn when it comes back; a
// database out of reach says nothing of the clock.

#include "BaseTeste.h"
#include "app/VigiaRelogio.h"
#include "data/EsquemaEstacao.h"
#include "record/Estacao.h"
#include "record/RelogioForaDoLimite.h"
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
        GaranteEsquemaEstacao(base.conexao());
        RelogioFixo relogio(QDateTime::currentDateTime().addSecs(45));
        VigiaRelogio vigia(base.banco(), relogio);
        QSignalSpy avisos(&vigia, &VigiaRelogio::avisoMudou);

        vigia.Confere();
        QCOMPARE(avisos.size(), 1);
        QVERIFY2(vigia.Aviso().startsWith("O relógio desta estação está 45 s adiantado"), qPrintable(vigia.Aviso()));
        const QList<RelogioForaDoLimite> anotados = RelogiosForaDoLimite(base.conexao());
        QCOMPARE(anotados.size(), 1);
        QVERIFY2(qAbs(anotados[0].diferencaMs - 45000) < 2000, qPrintable(QString::number(anotados[0].diferencaMs)));
        QCOMPARE(anotados[0].estacao, NomeDaEstacao());
        QCOMPARE(anotados[0].momento.left(16), relogio.Agora().toString(QStringLiteral("yyyy-MM-ddTHH:mm")));
        auto* proxima = vigia.findChild<QTimer*>("tmRelogio");
        QVERIFY(proxima && proxima->isActive());
        QCOMPARE(proxima->remainingTime() > VigiaRelogio::IntervaloMs - 60000, true);

        vigia.Confere();  // the same warning is not given twice, but recorded again
        QCOMPARE(avisos.size(), 1);
        QCOMPARE(RelogiosForaDoLimite(base.conexao()).size(), 2);

        relogio.Define(QDateTime::currentDateTime().addSecs(10));
        vigia.Confere();
        QCOMPARE(avisos.size(), 2);
        QCOMPARE(avisos.last().first().toString(), QString());
        QCOMPARE(RelogiosForaDoLimite(base.conexao()).size(), 2);
    }

    void semServidorOSistemaResponde() {
        BaseTeste base(MotorTeste::SQLite);
        GaranteEsquemaEstacao(base.conexao());
        VigiaRelogio vigia(base.banco(), RelogioDoSistema());
        vigia.Confere();
        QCOMPARE(vigia.Aviso(), TextoDoAvisoDoRelogio(std::nullopt, SistemaSincronizado()));
        QCOMPARE(RelogiosForaDoLimite(base.conexao()).size(), 0);  // no server's clock to be beyond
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
