// The receipts at a shared desk: the PDF is written where no other local user can read it,
// replace it or have the station write through a link; it goes once the next one is made
// or the station ends; and it is only ever made for the employee the fields name.

#include "AmbienteTeste.h"
#include "Estacao.h"
#include "app/PastaPrivada.h"
#include "store/ArquivoPrivado.h"
#include "record/CadastroDoRegistro.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <cerrno>
#include <unistd.h>

namespace {

// Stands in for the desktop's PDF reader: records what it was asked to open.
class Leitor : public QObject {
    Q_OBJECT
public:
    Leitor() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "abre"); }
    ~Leitor() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList abertos;

public slots:
    void abre(const QUrl& url) { abertos << url.toLocalFile(); }
};

QByteArray Conteudo(const QString& caminho) {
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

const QString EscolhaPrimeiro = QStringLiteral("Escolha primeiro o seu nome ou digite o seu código.");

// The station up with the employer and Ana's CPF registered and a punch of Ana's in the
// last 48 hours; Ana's code typed again in the window brought back.
void PreparaComprovantes(Estacao& estacao) {
    estacao.abreNaFrente();
    Empregador empregador;
    empregador.documento = QStringLiteral("11222333000181");
    empregador.nome = QStringLiteral("Padaria São João Ltda");
    empregador.local = QStringLiteral("Recife (PE)");
    empregador.registroPrograma = QStringLiteral("12345");
    Conexao& conexao = estacao.nucleo.banco.conexao();
    DefineEmpregador(conexao, empregador);
    DefineEmpregado(conexao, {Estacao::Ana, QStringLiteral("11144477735"), {}, {}});
    estacao.digitaCodigo(QStringLiteral("1"));
    estacao.escolheMarcacao(0);
    estacao.registraAs(HM(7, 58));
    estacao.janela->MostraJanela();
    estacao.digitaCodigo(QStringLiteral("1"));
    estacao.caixas.limpa();
}

// The right click's action, as the context menu triggers it.
void PedeComprovantes(TfrmPonto& janela) {
    auto* acao = janela.findChild<QAction*>(QStringLiteral("pmComprovantes"));
    QVERIFY(acao);
    acao->trigger();
}

}  // namespace

class TstComprovantesEstacao : public QObject {
    Q_OBJECT

private slots:
    // In the session's runtime folder when it is the user's alone; else in a folder made
    // for this run under the temporary folder, private, that goes with the station.
    // Under umask 022 all the same the file is the user's alone.
    void comprovanteNumaPastaPrivada_data() {
        QTest::addColumn<QString>("execucao");
        QTest::addColumn<bool>("naPastaDeExecucao");
        QTest::newRow("pasta de execução do usuário") << "0700" << true;
        QTest::newRow("pasta de execução aberta a outros") << "0755" << false;
        QTest::newRow("sem pasta de execução") << QString() << false;
    }
    void comprovanteNumaPastaPrivada() {
        QFETCH(QString, execucao);
        QFETCH(bool, naPastaDeExecucao);
        QTemporaryDir temporaria, pastaExecucao;
        if (!execucao.isNull()) QVERIFY(MudaModo(pastaExecucao.path(), execucao.toInt(nullptr, 8)));
        const Variavel tmpdir("TMPDIR", temporaria.path());
        const Variavel xdg("XDG_RUNTIME_DIR", execucao.isNull() ? QString() : pastaExecucao.path());
        const Umask mascara(022);
        Estacao estacao(MotorTeste::SQLite);
        PreparaComprovantes(estacao);
        Leitor leitor;

        PedeComprovantes(*estacao.janela);
        QCOMPARE(estacao.caixas.mostradas, QList<MensagemMostrada>{});
        QCOMPARE(leitor.abertos.size(), 1);
        const QString primeiro = leitor.abertos.first();
        const QString pasta = QFileInfo(primeiro).absolutePath();
        if (naPastaDeExecucao) {
            QCOMPARE(pasta, pastaExecucao.path());
        } else {
            QCOMPARE(QFileInfo(pasta).absolutePath(), temporaria.path());
            QCOMPARE(Modo(pasta), 0700);
        }
        QCOMPARE(Modo(primeiro), 0600);
        QVERIFY(Conteudo(primeiro).startsWith("%PDF"));
        // Not the name of the code and the second, which another user could plant first.
        QVERIFY2(!primeiro.contains(QStringLiteral("20260302")), qPrintable(primeiro));

        // The next receipts take the place of these; the end of the station takes the last.
        PedeComprovantes(*estacao.janela);
        QCOMPARE(leitor.abertos.size(), 2);
        const QString segundo = leitor.abertos.last();
        QVERIFY(segundo != primeiro);
        QVERIFY(!QFileInfo::exists(primeiro));
        QCOMPARE(Modo(segundo), 0600);
        estacao.janela.reset();
        QVERIFY(!QFileInfo::exists(segundo));
        QCOMPARE(QFileInfo::exists(pasta), naPastaDeExecucao);
    }

    // What another local user can plant at a path before the station creates it: the
    // creation fails and the link's target is neither written nor created.
    void nadaPlantadoESeguido_data() {
        QTest::addColumn<QString>("plantado");
        QTest::newRow("link para um arquivo do usuário") << "link";
        QTest::newRow("link para um arquivo ainda inexistente") << "link pendente";
        QTest::newRow("arquivo") << "arquivo";
    }
    void nadaPlantadoESeguido() {
        QFETCH(QString, plantado);
        QTemporaryDir pasta;
        const QString alvo = pasta.filePath(QStringLiteral("alvo"));
        const QString caminho = pasta.filePath(QStringLiteral("comprovantes.pdf"));
        if (plantado != QStringLiteral("link pendente")) {
            QFile arquivo(plantado == QStringLiteral("arquivo") ? caminho : alvo);
            QVERIFY(arquivo.open(QIODevice::WriteOnly));
            arquivo.write("do usuário");
        }
        if (plantado.startsWith(QStringLiteral("link"))) QVERIFY(QFile::link(alvo, caminho));

        const int descritor = CriaArquivoNovoPrivado(caminho);
        const int erro = errno;
        if (descritor >= 0) close(descritor);
        QCOMPARE(descritor, -1);
        QCOMPARE(erro, EEXIST);
        if (plantado == QStringLiteral("link pendente")) QVERIFY(!QFileInfo::exists(alvo));
        else QCOMPARE(Conteudo(plantado == QStringLiteral("arquivo") ? caminho : alvo), QByteArray("do usuário"));
    }

    // The path the station used to write, the code and the second in the temporary folder,
    // planted as a link to a file of the user's: the receipts go elsewhere, the file stays.
    void linkNoCaminhoAntigoNaoEAlcancado() {
        QTemporaryDir temporaria;
        const Variavel tmpdir("TMPDIR", temporaria.path());
        const Variavel xdg("XDG_RUNTIME_DIR", QString());
        const QString vitima = temporaria.filePath(QStringLiteral("documento-do-usuario"));
        {
            QFile arquivo(vitima);
            QVERIFY(arquivo.open(QIODevice::WriteOnly));
            arquivo.write("do usuário");
        }
        for (const char* segundo : {"075800", "075801"})
            QVERIFY(QFile::link(vitima, temporaria.filePath(QStringLiteral("comprovantes-1-20260302-%1.pdf").arg(QLatin1String(segundo)))));
        Estacao estacao(MotorTeste::SQLite);
        PreparaComprovantes(estacao);
        Leitor leitor;
        PedeComprovantes(*estacao.janela);
        QCOMPARE(leitor.abertos.size(), 1);
        QCOMPARE(Conteudo(vitima), QByteArray("do usuário"));
        QVERIFY(Conteudo(leitor.abertos.first()).startsWith("%PDF"));
    }

    // Once the fields name no one, or the window has gone, no employee is current: the
    // right click produces nobody's receipts, the first one's least of all.
    void semEmpregadoAtualNadaEProduzido_data() {
        QTest::addColumn<QString>("caminho");
        for (const char* caminho : {"código inexistente", "código apagado", "Minimizar", "Minimizar sem bandeja",
                                    "barra de título", "depois do ponto"})
            QTest::newRow(caminho) << QString::fromUtf8(caminho);
    }
    void semEmpregadoAtualNadaEProduzido() {
        QFETCH(QString, caminho);
        QTemporaryDir execucao;
        const Variavel xdg("XDG_RUNTIME_DIR", execucao.path());
        Estacao estacao(MotorTeste::SQLite);
        estacao.bandeja = caminho != QStringLiteral("Minimizar sem bandeja");
        PreparaComprovantes(estacao);
        TfrmPonto& janela = *estacao.janela;
        const ControlesPonto tela(janela);
        QCOMPARE(estacao.nucleo.usuarios.atual->Codigo, int(Estacao::Ana));
        if (caminho == QStringLiteral("código inexistente")) {
            estacao.digitaCodigo(QStringLiteral("99"));
        } else if (caminho == QStringLiteral("código apagado")) {
            tela.eCodigo->clear();
        } else if (caminho == QStringLiteral("barra de título")) {
            janela.showMinimized();
            QTRY_VERIFY(janela.isHidden());
        } else if (caminho == QStringLiteral("depois do ponto")) {
            estacao.escolheMarcacao(1);
            estacao.registraAs(HM(12, 0));
            estacao.caixas.limpa();
        } else {
            tela.btnSair->click();
        }
        QVERIFY(!estacao.nucleo.usuarios.atual);
        Leitor leitor;
        PedeComprovantes(janela);
        QCOMPARE(leitor.abertos, QStringList{});
        QCOMPARE(estacao.caixas.textos(), QStringList{EscolhaPrimeiro});
        QCOMPARE(QDir(execucao.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{});
    }
};

QTEST_MAIN(TstComprovantesEstacao)
#include "tst_comprovantes_estacao.moc"
