// The station's settings file: where it lives, writes that create its folder and leave
// nothing behind, writes refused with their cause, two writers at once.

#include "settings/Configuracoes.h"
#include "settings/Erro.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

namespace {

// The marker makes a missing file differ from an empty one in the comparisons.
QByteArray Conteudo(const QString& caminho) {
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray("(sem arquivo)");
}

}  // namespace

// Each test points VOZER_CONFIGURACOES to a path of its own before using the settings. The
// variable belongs to the whole process and stays set afterwards, so a new test must set it too.
// The tests run in the order declared, which the first one depends on.
class TstConfiguracoes : public QObject {
    Q_OBJECT

    QTemporaryDir pasta;

private slots:
    // Before any other QSettings of this process: it keeps the first place it works out.
    void semVariavelEOArquivoPadraoDoQSettings() {
        // Cleared first, since the environment the test starts from may already define it.
        qunsetenv("VOZER_CONFIGURACOES");
        qputenv("XDG_CONFIG_HOME", pasta.filePath("config").toUtf8());
        QCOMPARE(CaminhoConfiguracoes(), pasta.filePath("config/Tolvan/Vozer.conf"));
        QCOMPARE(CaminhoConfiguracoes(), QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tolvan", "Vozer").fileName());
        // Once set, the variable wins over the default place, and it is read again at each call.
        qputenv("VOZER_CONFIGURACOES", pasta.filePath("outro.conf").toUtf8());
        QCOMPARE(CaminhoConfiguracoes(), pasta.filePath("outro.conf"));
    }

    void gravaCriaPastaENaoDeixaSobras() {
        const QString caminho = pasta.filePath("a/b/Vozer.conf");
        qputenv("VOZER_CONFIGURACOES", caminho.toUtf8());
        QVERIFY(!LeConfiguracao("Aviso").isValid());
        QVERIFY(!QFile::exists(caminho));  // reading creates nothing
        GravaConfiguracoes({{"Aviso", 1}, {"BaseDados", QStringLiteral("/home/joão, 2")}});
        // The text is quoted because of its comma, and "ã" is stored as its two UTF-8 bytes, c3
        // a3, not as an escape.
        QCOMPARE(Conteudo(caminho), QByteArray("[General]\nAviso=1\nBaseDados=\"/home/jo\xc3\xa3o, 2\"\n"));
        // Hidden files are listed too, so a leftover lock or temporary file with a leading dot
        // would show.
        QCOMPARE(QDir(pasta.filePath("a/b")).entryList(QDir::Files | QDir::Hidden), QStringList{"Vozer.conf"});
    }

    // Nothing is written, and nothing is left pending for a later read to see.
    void gravacaoRecusada_data() {
        QTest::addColumn<QString>("caminho");
        // "%1" stands for the temporary folder, known only when the test runs; a cause without it
        // stays as it is.
        QTest::addColumn<QString>("causa");
        QTest::newRow("caminho que é uma pasta") << "pasta" << "o caminho é uma pasta, não um arquivo";
        QTest::newRow("pasta que é um arquivo") << "arquivo/Vozer.conf" << "\"%1/arquivo\" não é uma pasta";
        QTest::newRow("pasta que não pode ser criada") << "arquivo/sub/Vozer.conf"
                                                       << "não foi possível criar a pasta \"%1/arquivo/sub\"";
    }
    void gravacaoRecusada() {
        QFETCH(QString, caminho);
        QFETCH(QString, causa);
        // A folder of its own, so that the listing at the end can be exact.
        QTemporaryDir local;
        QVERIFY(QDir(local.path()).mkdir("pasta"));
        QFile arquivo(local.filePath("arquivo"));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.close();
        qputenv("VOZER_CONFIGURACOES", local.filePath(caminho).toUtf8());
        try {
            GravaConfiguracoes({{"Aviso", 1}});
            // QFAIL returns from the test instead of throwing, so the catch below does not swallow
            // it.
            QFAIL("a gravação não foi recusada");
        } catch (const Erro& e) {
            QCOMPARE(MensagemDe(e), causa.arg(local.path()));
        }
        // QSettings can hold a value in memory before it reaches the disk; the refused one must
        // not come back from there.
        QVERIFY(!LeConfiguracao("Aviso").isValid());
        QCOMPARE(QDir(local.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList({"arquivo", "pasta"}));
    }

    // Two writers at once, each writing its own value over and over: neither loses the other's.
    void gravacoesSimultaneasNaoPerdemValores() {
        // Set before the threads start, because changing the environment while others read it is
        // not thread-safe.
        qputenv("VOZER_CONFIGURACOES", pasta.filePath("Simultaneas.conf").toUtf8());
        constexpr int Vezes = 40;
        std::atomic<int> falhas = 0;
        auto escritor = [&](const QString& nome) {
            for (int i = 1; i <= Vezes; ++i) {
                // An exception leaving a thread's function would end the whole process, so
                // failures are counted and compared after the joins.
                try {
                    GravaConfiguracoes({{nome, i}});
                } catch (const Erro&) {
                    ++falhas;
                }
            }
        };
        std::thread primeiro(escritor, QStringLiteral("Primeiro"));
        std::thread segundo(escritor, QStringLiteral("Segundo"));
        primeiro.join();
        segundo.join();
        QCOMPARE(falhas.load(), 0);
        // Every write must keep the other writer's latest value. Writing back an old copy of the
        // file could leave a line missing or a number below 40.
        QCOMPARE(Conteudo(pasta.filePath("Simultaneas.conf")), QByteArray("[General]\nPrimeiro=40\nSegundo=40\n"));
    }
};

QTEST_GUILESS_MAIN(TstConfiguracoes)
#include "tst_configuracoes.moc"
