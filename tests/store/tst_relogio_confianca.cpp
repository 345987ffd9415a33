// The station's clock against the server's (and, without a server, the system's
// synchronisation): beyond 30 s the station warns; the punch keeps the station's time.

#include "BaseTeste.h"
#include "settings/Relogio.h"
#include "store/ConfiancaDoRelogio.h"

#include <QDateTime>

class TstRelogioConfianca : public QObject {
    Q_OBJECT

private slots:
    void textoDoAviso_data() {
        QTest::addColumn<std::optional<qint64>>("diferenca");
        QTest::addColumn<std::optional<bool>>("sincronizado");
        QTest::addColumn<QString>("inicio");
        const std::optional<qint64> semServidor;
        QTest::newRow("45 s adiantado") << std::optional<qint64>(45000) << std::optional<bool>() << "O relógio desta estação está 45 s adiantado";
        QTest::newRow("45 s atrasado") << std::optional<qint64>(-45200) << std::optional<bool>() << "O relógio desta estação está 45 s atrasado";
        QTest::newRow("31 s, arredondado") << std::optional<qint64>(30600) << std::optional<bool>() << "O relógio desta estação está 31 s adiantado";
        QTest::newRow("30 s no limite") << std::optional<qint64>(30000) << std::optional<bool>() << "";
        QTest::newRow("10 s") << std::optional<qint64>(10000) << std::optional<bool>(false) << "";
        QTest::newRow("sistema não sincronizado") << semServidor << std::optional<bool>(false)
                                                  << "O relógio desta estação não está sincronizado com a hora oficial";
        QTest::newRow("sistema sincronizado") << semServidor << std::optional<bool>(true) << "";
        QTest::newRow("sistema que não diz") << semServidor << std::optional<bool>() << "";
    }
    void textoDoAviso() {
        QFETCH(std::optional<qint64>, diferenca);
        QFETCH(std::optional<bool>, sincronizado);
        QFETCH(QString, inicio);
        const QString aviso = TextoDoAvisoDoRelogio(diferenca, sincronizado);
        if (inicio.isEmpty()) QCOMPARE(aviso, QString());
        else QVERIFY2(aviso.startsWith(inicio) && aviso.contains("acerte o relógio do computador"), qPrintable(aviso));
    }

    // The station's clock put ahead of or behind the server it shares with the others.
    void relogioDaEstacaoContraOServidor_data() {
        QTest::addColumn<int>("segundos");
        QTest::addColumn<QString>("inicio");
        QTest::newRow("45 s adiantado") << 45 << "O relógio desta estação está 45 s adiantado em relação ao servidor PostgreSQL";
        QTest::newRow("45 s atrasado") << -45 << "O relógio desta estação está 45 s atrasado em relação ao servidor PostgreSQL";
        QTest::newRow("10 s adiantado") << 10 << "";
    }
    void relogioDaEstacaoContraOServidor() {
        QFETCH(int, segundos);
        QFETCH(QString, inicio);
        EXIGE_MOTOR(MotorTeste::PostgreSQL);
        BaseTeste base(MotorTeste::PostgreSQL);
        const RelogioFixo relogio(QDateTime::currentDateTime().addSecs(segundos));
        const QString aviso = ConfereRelogio(base.conexao(), relogio).aviso;
        if (inicio.isEmpty()) QCOMPARE(aviso, QString());
        else QVERIFY2(aviso.startsWith(inicio), qPrintable(aviso));
    }

    void semServidorNaoHaDiferenca() {
        BaseTeste base(MotorTeste::SQLite);
        QCOMPARE(DiferencaDoServidorMs(base.conexao(), RelogioDoSistema()), std::nullopt);
    }

    // Run by CTest with the whole process under libfaketime, VOZER_RELOGIO_ADIANTADO seconds
    // ahead of the server: the real clock, not the test's.
    void relogioDoProcesso() {
        const QByteArray adiantado = qgetenv("VOZER_RELOGIO_ADIANTADO");
        if (adiantado.isEmpty()) QSKIP("só com libfaketime: VOZER_RELOGIO_ADIANTADO não definida");
        EXIGE_MOTOR(MotorTeste::PostgreSQL);
        BaseTeste base(MotorTeste::PostgreSQL);
        const QString aviso = ConfereRelogio(base.conexao(), RelogioDoSistema()).aviso;
        if (qAbs(adiantado.toInt()) * 1000 > LimiteDoRelogioMs)
            QVERIFY2(aviso.startsWith(QStringLiteral("O relógio desta estação está %1 s adiantado").arg(adiantado.toInt())),
                     qPrintable(aviso));
        else
            QCOMPARE(aviso, QString());
    }
};

QTEST_GUILESS_MAIN(TstRelogioConfianca)
#include "tst_relogio_confianca.moc"
