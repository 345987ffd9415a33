// The shared server under the faults of the field: restarts between punches, connections
// the server drops when idle or kills mid-transaction, a server that accepts and never
// answers, another session holding the employee-day's lock.

#include "BaseTeste.h"
#include "EstacaoFalhas.h"
#include "OuvinteMudo.h"
#include "ServidorPrivado.h"
#include "SessaoPostgres.h"
#include "settings/Erro.h"
#include "store/ErroBanco.h"

#include <QElapsedTimer>
#include <QThread>
#include <libpq-fe.h>
#include <thread>
#include <unistd.h>

namespace {

// The lock SalvaPonto takes for employee 1 on day n (from 1 March 2024).
QString BloqueioDoDia(int dia) {
    const qint64 data = static_cast<qint64>(EncodeDate(2024, 3, 1)) + dia - 1;
    return QString::number((data << 32) | 1);
}

}  // namespace

class TstFalhasServidor : public QObject {
    Q_OBJECT

private slots:
    // A server restarted between punches: every punch after a restart is stored at once.
    void reinicioDoServidorEntreBatidas() {
        EXIGE_MOTOR(MotorTeste::PostgreSQL);
        ServidorPrivado servidor;
        QVERIFY2(servidor.Pronto(), "o cluster de teste não iniciou");
        QTemporaryDir pasta;
        EscreveServidorConf(pasta.path(), servidor.Conexao());
        EstacaoFalhas estacao(pasta.path());
        for (int dia = 1; dia <= 4; ++dia) {
            QVERIFY2(estacao.Bate(dia), qPrintable(PrimeiroErro(estacao.caixas)));
            QVERIFY(servidor.Reinicia());
        }
        QVERIFY2(estacao.Bate(5), qPrintable(PrimeiroErro(estacao.caixas)));
        estacao.Confere("reinício do servidor entre batidas");
        QCOMPARE(estacao.relatados.size(), 5);
    }

    // The server ends idle sessions after a second; a punch every 1.5 s is always stored.
    void sessaoOciosaEncerradaPeloServidor() {
        EXIGE_MOTOR(MotorTeste::PostgreSQL);
        BaseTeste base(MotorTeste::PostgreSQL);
        base.executa("ALTER DATABASE " + base.texto("SELECT current_database()") + " SET idle_session_timeout = '1s'");
        EstacaoFalhas estacao(base.pasta());
        estacao.banco.Close();  // the station's session starts under the setting
        for (int dia = 1; dia <= 4; ++dia) {
            QThread::msleep(1500);
            QVERIFY2(estacao.Bate(dia), qPrintable(PrimeiroErro(estacao.caixas)));
        }
        estacao.Confere("idle_session_timeout de 1 s, batida a cada 1,5 s");
        QCOMPARE(estacao.relatados.size(), 4);
    }

    // The station's session killed while its punch waits inside the transaction for the
    // employee-day's lock: the transaction runs again on a new connection, once.
    void sessaoEncerradaNoMeioDaTransacao() {
        EXIGE_MOTOR(MotorTeste::PostgreSQL);
        BaseTeste base(MotorTeste::PostgreSQL);
        EstacaoFalhas estacao(base.pasta());
        QVERIFY(estacao.Bate(1));
        SessaoPostgres outra(base.conexaoServidor());
        outra.Executa("BEGIN");
        outra.Executa("SELECT pg_advisory_xact_lock(" + BloqueioDoDia(2) + ")");
        std::thread derruba([&] {
            SessaoPostgres vigia(base.conexaoServidor());
            QElapsedTimer tempo;
            tempo.start();
            while (tempo.elapsed() < 20000 &&
                   vigia.Executa("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE wait_event_type = "
                                 "'Lock' AND wait_event = 'advisory' AND datname = current_database()") != "t")
                QThread::msleep(50);
            outra.Executa("COMMIT");
        });
        const bool gravou = estacao.Bate(2);
        derruba.join();
        QVERIFY2(gravou, qPrintable(PrimeiroErro(estacao.caixas)));
        QVERIFY(estacao.Bate(2));  // the same punch again: the same row
        estacao.Confere("pg_terminate_backend no meio da transação");
    }

    // Another session holds the employee-day's lock: the punch waits for it and is stored
    // when it is released; held past the lock timeout, the punch fails in Portuguese after
    // 30 s and nothing is stored.
    void bloqueioMantidoPorOutraSessao() {
        EXIGE_MOTOR(MotorTeste::PostgreSQL);
        BaseTeste base(MotorTeste::PostgreSQL);
        EstacaoFalhas estacao(base.pasta());
        SessaoPostgres outra(base.conexaoServidor());

        outra.Executa("BEGIN");
        outra.Executa("SELECT pg_advisory_xact_lock(" + BloqueioDoDia(1) + ")");
        std::thread solta([&] {
            QThread::msleep(2000);
            outra.Executa("COMMIT");
        });
        QElapsedTimer tempo;
        tempo.start();
        const bool gravou = estacao.Bate(1);
        solta.join();
        QVERIFY2(gravou, qPrintable(PrimeiroErro(estacao.caixas)));
        QVERIFY(tempo.elapsed() >= 1500);

        outra.Executa("BEGIN");
        outra.Executa("SELECT pg_advisory_xact_lock(" + BloqueioDoDia(2) + ")");
        tempo.restart();
        QVERIFY(!estacao.Bate(2));
        const qint64 esperou = tempo.elapsed();
        outra.Executa("COMMIT");
        const QString erro = PrimeiroErro(estacao.caixas);
        QVERIFY2(erro.startsWith("Erro ao salvar ponto.\r\nErro: O tempo de espera pelo bloqueio"), qPrintable(erro));
        QVERIFY2(erro.contains("lock timeout"), qPrintable(erro));  // the server's own text after it
        QVERIFY2(esperou >= 29000 && esperou < 45000, qPrintable(QString::number(esperou)));
        estacao.Confere("bloqueio de outra sessão (2 s, depois além do limite de 30 s)");
    }

    // A server that accepts the connection and never answers: the open gives up after
    // servidor.conf's connect_timeout, or after 10 s without one, with a Portuguese error.
    void servidorQueNuncaResponde_data() {
        QTest::addColumn<QString>("parametro");
        QTest::addColumn<int>("minimoMs");
        QTest::addColumn<int>("maximoMs");
        QTest::newRow("connect_timeout=2 no servidor.conf") << " connect_timeout=2" << 1500 << 6000;
        QTest::newRow("sem connect_timeout: 10 s") << "" << 9000 << 16000;
    }
    void servidorQueNuncaResponde() {
        QFETCH(QString, parametro);
        QFETCH(int, minimoMs);
        QFETCH(int, maximoMs);
        OuvinteMudo ouvinte;
        QVERIFY(ouvinte.Porta() > 0);
        QTemporaryDir pasta;
        EscreveServidorConf(pasta.path(),
                            QStringLiteral("host=127.0.0.1 port=%1 dbname=vesk user=ponto").arg(ouvinte.Porta()) + parametro);
        TDatabase banco(pasta.path());
        QElapsedTimer tempo;
        tempo.start();
        try {
            banco.Open();
            QFAIL("conexão aceita por um servidor mudo");
        } catch (const ErroBanco& e) {
            QVERIFY2(MensagemDe(e).startsWith("Não foi possível conectar ao servidor PostgreSQL: "), e.what());
        }
        QVERIFY2(tempo.elapsed() >= minimoMs && tempo.elapsed() <= maximoMs, qPrintable(QString::number(tempo.elapsed())));
    }
};

QTEST_GUILESS_MAIN(TstFalhasServidor)
#include "tst_falhas_servidor.moc"
