// The SQLite file under the faults of the field: another program holding the write lock,
// the file deleted, replaced or made read-only while the station runs, a full disk.

#include "BaseTeste.h"
#include "EstacaoFalhas.h"
#include "SistemaPequeno.h"
#include "store/MotorSqlite.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <sqlite3.h>
#include <functional>
#include <thread>
#include <unistd.h>

namespace {

QString NovaBase(const QString& pasta) {
    CriaBaseSqlite(pasta);
    return pasta;
}

// Another program holding the write lock of the file for a while, doing `durante` halfway.
void SeguraEscrita(const QString& pasta, int ms, const std::function<void()>& durante = {}) {
    sqlite3* banco = nullptr;
    sqlite3_open_v2(QFile::encodeName(pasta + "/vesk.sqlite").constData(), &banco, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(banco, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    QThread::msleep(static_cast<unsigned long>(ms / 2));
    if (durante) durante();
    QThread::msleep(static_cast<unsigned long>(ms / 2));
    sqlite3_exec(banco, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(banco);
}

// A clean copy of the database in another file (what an administrator restores).
void Copia(const QString& pasta, const QString& destino) {
    sqlite3* banco = nullptr;
    sqlite3_open_v2(QFile::encodeName(pasta + "/vesk.sqlite").constData(), &banco, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray sql = "VACUUM INTO '" + QFile::encodeName(destino) + "'";
    QCOMPARE(sqlite3_exec(banco, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(banco);
}

}  // namespace

class TstFalhasArquivo : public QObject {
    Q_OBJECT

private slots:
    // Another program writing: the punch waits for the lock and is stored.
    void escritaDeOutroPrograma() {
        QTemporaryDir pasta;
        EstacaoFalhas estacao(NovaBase(pasta.path()));
        QVERIFY(estacao.Bate(1));
        std::thread outro([&] { SeguraEscrita(pasta.path(), 2000); });
        QThread::msleep(300);
        QElapsedTimer tempo;
        tempo.start();
        const bool gravou = estacao.Bate(2);
        outro.join();
        QVERIFY2(gravou, qPrintable(PrimeiroErro(estacao.caixas)));
        QVERIFY(tempo.elapsed() >= 1000);
        estacao.Confere("SQLite: escrita de outro programa por 2 s");
    }

    // The file deleted: no punch is reported stored into the lost file; once a copy is
    // put back, the punches go into it.
    void arquivoApagado() {
        QTemporaryDir pasta;
        EstacaoFalhas estacao(NovaBase(pasta.path()));
        QTemporaryDir reserva;
        Copia(pasta.path(), reserva.filePath("vesk.sqlite"));
        QVERIFY(estacao.Bate(1));
        QVERIFY(QFile::remove(pasta.filePath("vesk.sqlite")));
        estacao.relatados.clear();  // the punch before the deletion went with the file
        for (int dia = 2; dia <= 4; ++dia) QVERIFY(!estacao.Bate(dia));
        const QString erro = PrimeiroErro(estacao.caixas);
        QVERIFY2(erro.startsWith("Erro ao salvar ponto.\r\nErro: O arquivo \"" + pasta.filePath("vesk.sqlite") +
                                 "\" da base de dados foi apagado ou movido"),
                 qPrintable(erro));
        QVERIFY(QFile::rename(reserva.filePath("vesk.sqlite"), pasta.filePath("vesk.sqlite")));
        for (int dia = 5; dia <= 7; ++dia) QVERIFY2(estacao.Bate(dia), qPrintable(PrimeiroErro(estacao.caixas)));
        estacao.Confere("SQLite: arquivo apagado, depois reposto");
        QCOMPARE(estacao.relatados.size(), 3);
        QCOMPARE(LeLinhas(pasta.path()).dias.size(), 3);  // nothing of the deleted file came into the copy
    }

    // The file deleted while the punch waits for another program's write lock: the punch
    // goes into the deleted file when the lock comes, so it is not reported stored.
    void arquivoApagadoDuranteABatida() {
        QTemporaryDir pasta;
        EstacaoFalhas estacao(NovaBase(pasta.path()));
        QVERIFY(estacao.Bate(1));
        std::thread outro([&] { SeguraEscrita(pasta.path(), 2000, [&] { QFile::remove(pasta.filePath("vesk.sqlite")); }); });
        QThread::msleep(300);
        const bool gravou = estacao.Bate(2);
        outro.join();
        QVERIFY(!gravou);
        const QString erro = PrimeiroErro(estacao.caixas);
        QVERIFY2(erro.contains("foi apagado ou movido"), qPrintable(erro));
        estacao.relatados.clear();  // the first punch went with the file
        estacao.Confere("SQLite: arquivo apagado enquanto a batida esperava o bloqueio");
    }

    // The file replaced by another (moved over it): the station writes into the file now
    // at the path, never into the replaced one.
    void arquivoSubstituido() {
        QTemporaryDir pasta;
        EstacaoFalhas estacao(NovaBase(pasta.path()));
        QTemporaryDir outra;
        Copia(pasta.path(), outra.filePath("vesk.sqlite"));
        for (int dia = 1; dia <= 3; ++dia) QVERIFY(estacao.Bate(dia));
        QVERIFY(::rename(QFile::encodeName(outra.filePath("vesk.sqlite")).constData(),
                         QFile::encodeName(pasta.filePath("vesk.sqlite")).constData()) == 0);
        estacao.relatados.clear();  // the punches before the exchange went with the old file
        for (int dia = 4; dia <= 6; ++dia) QVERIFY2(estacao.Bate(dia), qPrintable(PrimeiroErro(estacao.caixas)));
        estacao.Confere("SQLite: arquivo substituído (mv sobre ele)");
        QCOMPARE(LeLinhas(pasta.path()).dias.size(), 3);
    }

    // The file system made read-only: the punch fails in Portuguese and nothing is
    // reported stored; writable again, the punch is stored.
    void somenteLeitura() {
        SistemaPequeno sistema("8m");
        EXIGE_MONTAGEM(sistema);
        EstacaoFalhas estacao(NovaBase(sistema.Caminho()));
        QVERIFY(estacao.Bate(1));
        estacao.banco.Close();
        QVERIFY(sistema.SomenteLeitura(true));
        QVERIFY(!estacao.Bate(2));
        const QString erro = PrimeiroErro(estacao.caixas);
        QVERIFY2(erro.startsWith("Erro ao salvar ponto.\r\nErro: "), qPrintable(erro));
        QVERIFY2(erro.contains("só pode ser lida") || erro.contains("não pode ser aberto"), qPrintable(erro));
        qInfo("%s", qPrintable(erro));
        QVERIFY(sistema.SomenteLeitura(false));
        estacao.banco.Close();
        QVERIFY2(estacao.Bate(3), qPrintable(PrimeiroErro(estacao.caixas)));
        estacao.Confere("SQLite: sistema de arquivos somente leitura");
    }

    // The disk full: the punches fail in Portuguese and none is reported stored; with room
    // again, they are stored.
    void discoCheio() {
        SistemaPequeno sistema("2m");
        EXIGE_MONTAGEM(sistema);
        EstacaoFalhas estacao(NovaBase(sistema.Caminho()));
        QVERIFY(estacao.Bate(1));
        QFile enchimento(sistema.Caminho() + "/enchimento");
        QVERIFY(enchimento.open(QIODevice::WriteOnly));
        const QByteArray bloco(4096, 'x');
        while (enchimento.write(bloco) == bloco.size() && enchimento.flush()) {}
        enchimento.close();
        int recusados = 0;
        for (int dia = 2; dia <= 40; ++dia) recusados += estacao.Bate(dia) ? 0 : 1;
        QVERIFY(recusados > 0);
        const QString erro = PrimeiroErro(estacao.caixas);
        QVERIFY2(erro.startsWith("Erro ao salvar ponto.\r\nErro: Não há espaço livre no disco da base de dados: "),
                 qPrintable(erro));
        QVERIFY(QFile::remove(sistema.Caminho() + "/enchimento"));
        QVERIFY2(estacao.Bate(41), qPrintable(PrimeiroErro(estacao.caixas)));
        estacao.Confere(QStringLiteral("SQLite: disco cheio (%1 recusados)").arg(recusados));
    }
};

QTEST_GUILESS_MAIN(TstFalhasArquivo)
#include "tst_falhas_arquivo.moc"
