// The real station killed (SIGKILL) while 50 punches wait in its queue, the last punched by
// it while its data folder was gone: the next start sends them, in order, off-line.

#include "CenarioPonto.h"  // Funcionario, HoraMs
#include "record/Estacao.h"
#include "record/FilaPontos.h"
#include "store/Conexao.h"

#include <QDir>
#include <QProcess>
#include <QtTest>
#include <csignal>

namespace {

constexpr qsizetype Enfileiradas = 50;

const QByteArray Configuracoes = "[General]\nAviso=0\nBaseDados=%1\nResumo=0\n";

class Partida {
public:
    Partida(const QString& raiz, const QString& pasta, bool comandos) {
        QFile arquivo(raiz + QStringLiteral("/Vozer.conf"));
        if (arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) arquivo.write(QString::fromUtf8(Configuracoes).arg(pasta).toUtf8());
        arquivo.close();
        QDir().mkpath(raiz + QStringLiteral("/run"));
        QFile::setPermissions(raiz + QStringLiteral("/run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("QT_QPA_PLATFORM", "offscreen");
        ambiente.insert("VOZER_CONFIGURACOES", arquivo.fileName());
        ambiente.insert("VOZER_PRONTO", "1");
        ambiente.insert("XDG_RUNTIME_DIR", raiz + QStringLiteral("/run"));
        ambiente.insert("XDG_DATA_HOME", raiz + QStringLiteral("/dados"));
        if (comandos) ambiente.insert("VOZER_COMANDOS", "1");
        processo.setProcessEnvironment(ambiente);
        processo.start(QStringLiteral(VOZER_BINARIO), {});
    }
    ~Partida() {
        if (processo.state() == QProcess::NotRunning) return;
        processo.kill();
        processo.waitForFinished();
    }

    // Waits up to 30 s for a line of the station's standard output.
    bool Espera(const QByteArray& linha) {
        for (int vez = 0; vez < 300 && !saida.contains(linha + '\n'); ++vez) {
            processo.waitForReadyRead(100);
            saida += processo.readAllStandardOutput();
        }
        return saida.contains(linha + '\n');
    }
    void Comanda(const QByteArray& linha) { processo.write(linha + '\n'); }
    void Mata(int sinal) {
        ::kill(static_cast<pid_t>(processo.processId()), sinal);
        processo.waitForFinished(10000);
    }

    QProcess processo;
    QByteArray saida;
};

}  // namespace

class TstFilaProcesso : public QObject {
    Q_OBJECT

private slots:
    void estacaoMortaEnviaNaPartidaSeguinte() {
        QTemporaryDir raiz;
        const QString pasta = raiz.filePath(QStringLiteral("Dados"));
        QVERIFY(QDir().mkpath(pasta));
        CriaBaseSqlite(pasta);
        {
            TDatabase banco(pasta);
            CriaTabelasVesk(banco.conexao());
            std::array<DiaDoTurno, 7> dias;
            dias.fill(DiaDoTurno::Trabalho({HoraMs(8, 0), HoraMs(12, 0), HoraMs(14, 0), HoraMs(18, 0)}));
            AdicionaTurno(banco.conexao(), dias, std::nullopt, std::nullopt, std::nullopt);
            AdicionaUsuario(banco.conexao(), Funcionario(12, 1));
        }
        const FilaPontos fila(raiz.filePath(QStringLiteral("dados/Tolvan/VESK/Fila/fila.sqlite")));
        const QDateTime ontem = QDateTime(QDate::currentDate().addDays(-1), QTime(8, 0));
        fila.Acrescenta(pasta, NomeDaEstacao(), 12, 0, ontem);  // left by an earlier run

        {
            // the database goes after the start-up, so the earlier punch stays queued
            Partida estacao(raiz.path(), pasta, true);
            QVERIFY2(estacao.Espera("pronto"), estacao.saida.constData());
            QCOMPARE(fila.Pendentes(pasta).size(), 0);  // sent by the start-up
            for (int k = 1; k < Enfileiradas; ++k) fila.Acrescenta(pasta, NomeDaEstacao(), 12, k % 6, ontem.addSecs(60 * k));
            QVERIFY(QDir().rename(pasta, pasta + QStringLiteral(".fora")));
            estacao.Comanda("codigo 12");
            estacao.Comanda("marcacao 2");
            estacao.Comanda("registra");
            for (int vez = 0; vez < 300 && fila.Pendentes(pasta).size() < Enfileiradas; ++vez) QTest::qWait(100);
            QCOMPARE(fila.Pendentes(pasta).size(), Enfileiradas);
            // killed with its confirmation box up: nothing of its own ends it cleanly
            estacao.Mata(SIGKILL);
            QCOMPARE(estacao.processo.exitStatus(), QProcess::CrashExit);
        }
        QVERIFY(QDir().rename(pasta + QStringLiteral(".fora"), pasta));

        Partida estacao(raiz.path(), pasta, false);
        QVERIFY2(estacao.Espera("pronto"), estacao.saida.constData());
        QCOMPARE(fila.Todos().size(), 0);
        TDatabase banco(pasta);
        const auto r = banco.conexao().Consulta(
            QStringLiteral("SELECT MARCACAO, OFFLINE FROM DIARIO_PONTO WHERE TIPO = 7 AND COD_USUARIO = 12 ORDER BY NSR"));
        QStringList diario;
        for (int l = 0; l < r->linhas; ++l) diario << TextoDoValor(*r, l, 0) + QLatin1Char(' ') + TextoDoValor(*r, l, 1);
        QStringList esperado{QStringLiteral("0 1")};
        for (int k = 1; k < Enfileiradas; ++k) esperado << QStringLiteral("%1 1").arg(k % 6);
        esperado << QStringLiteral("2 1");
        QCOMPARE(diario, esperado);
        estacao.Mata(SIGTERM);
        QCOMPARE(estacao.processo.exitStatus(), QProcess::NormalExit);
    }
};

QTEST_MAIN(TstFilaProcesso)
#include "tst_fila_processo.moc"
