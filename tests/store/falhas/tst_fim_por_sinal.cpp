// The real station, blocked in its start-up on shared data (a server that never answers,
// a SQLite file whose write lock another program holds), ends within 2 s of SIGTERM and
// keeps its options, the settings file whole.

#include "BaseTeste.h"
#include "data/EsquemaVesk.h"
#include "MensagensRoteiro.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

const QByteArray Configuracoes = "[General]\nAviso=0\nBaseDados=%1\nIniciaMes=21\nResumo=0\nServidorDB=10.1.1.1\n"
                                 "TempoAviso=7\n";

// Starts the station on the data folder; answers its boxes with their default button.
void Inicia(QProcess& estacao, const QString& pasta, const QString& configuracoes, const QString& execucao) {
    QFile arquivo(configuracoes);
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(QString::fromUtf8(Configuracoes).arg(pasta).toUtf8());
    arquivo.close();
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("QT_QPA_PLATFORM", "offscreen");
    ambiente.insert("VOZER_CONFIGURACOES", configuracoes);
    ambiente.insert("VOZER_PRONTO", "1");
    ambiente.insert("XDG_RUNTIME_DIR", execucao);  // a station of its own, apart from any other running
    estacao.setProcessEnvironment(ambiente);
    estacao.start(QStringLiteral(VOZER_BINARIO), {});
    QVERIFY(estacao.waitForStarted());
}

// SIGTERM, then the time until the process has ended.
qint64 TerminaEMede(QProcess& estacao) {
    QElapsedTimer tempo;
    tempo.start();
    ::kill(static_cast<pid_t>(estacao.processId()), SIGTERM);
    if (!estacao.waitForFinished(10000)) {
        estacao.kill();
        estacao.waitForFinished();
        return -1;
    }
    return tempo.elapsed();
}

void ConfereConfiguracoes(const QString& configuracoes, const QString& pasta, QProcess& estacao) {
    QFile arquivo(configuracoes);
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    QCOMPARE(arquivo.readAll(), QString::fromUtf8(Configuracoes).arg(pasta).toUtf8());
    QCOMPARE(estacao.exitStatus(), QProcess::NormalExit);
    QCOMPARE(estacao.exitCode(), 0);
}

}  // namespace

class TstFimPorSinal : public QObject {
    Q_OBJECT

private slots:
    void servidorQueNuncaResponde() {
        const int ouvinte = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in endereco{};
        endereco.sin_family = AF_INET;
        endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t tamanho = sizeof endereco;
        QVERIFY(::bind(ouvinte, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) == 0);
        QVERIFY(::listen(ouvinte, 4) == 0);
        QVERIFY(::getsockname(ouvinte, reinterpret_cast<sockaddr*>(&endereco), &tamanho) == 0);
        QTemporaryDir pasta, execucao;
        QFile conf(pasta.filePath("servidor.conf"));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write(QStringLiteral("host=127.0.0.1 port=%1 dbname=vesk user=ponto connect_timeout=120\n")
                       .arg(ntohs(endereco.sin_port)).toUtf8());
        conf.close();

        QProcess estacao;
        Inicia(estacao, pasta.path(), execucao.filePath("Vozer.conf"), execucao.path());
        pollfd pendente{ouvinte, POLLIN, 0};
        QVERIFY2(::poll(&pendente, 1, 20000) == 1, "a estação não chegou a conectar");  // it waits on the server now
        QThread::msleep(300);
        const qint64 ms = TerminaEMede(estacao);
        ::close(ouvinte);
        qInfo("SIGTERM com a estação presa na conexão: terminou em %lld ms", static_cast<long long>(ms));
        QVERIFY2(ms >= 0 && ms <= 2000, qPrintable(QString::number(ms)));
        ConfereConfiguracoes(execucao.filePath("Vozer.conf"), pasta.path(), estacao);
    }

    // An old layout needs the upgrade's write lock, which another program holds.
    void bloqueioDoArquivoNaAtualizacao() {
        MensagensRoteiro caixas;
        BaseTeste base(MotorTeste::SQLite);
        CriaTabelasVesk(base.conexao(), LayoutVesk::MaisAntigo());
        base.banco().Close();
        std::thread outro([&] {
            sqlite3* banco = nullptr;
            sqlite3_open_v2(QFile::encodeName(base.pasta() + "/vesk.sqlite").constData(), &banco, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_exec(banco, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            QThread::msleep(8000);
            sqlite3_exec(banco, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(banco);
        });
        QTemporaryDir execucao;
        QProcess estacao;
        Inicia(estacao, base.pasta(), execucao.filePath("Vozer.conf"), execucao.path());
        QThread::msleep(4000);
        const bool viva = estacao.state() == QProcess::Running;
        const qint64 ms = viva ? TerminaEMede(estacao) : -1;
        outro.join();
        QVERIFY2(viva, estacao.readAllStandardError().constData());
        qInfo("SIGTERM com a estação presa no bloqueio do SQLite: terminou em %lld ms", static_cast<long long>(ms));
        QVERIFY2(ms >= 0 && ms <= 2000, qPrintable(QString::number(ms)));
        ConfereConfiguracoes(execucao.filePath("Vozer.conf"), base.pasta(), estacao);
    }
};

QTEST_GUILESS_MAIN(TstFimPorSinal)
#include "tst_fim_por_sinal.moc"
