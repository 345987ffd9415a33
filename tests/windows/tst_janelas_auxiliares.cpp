// The splash, the about box and the folder picker.

#include "windows/frPasta.h"
#include "windows/frSobre.h"
#include "windows/frSplash.h"

#include "ControlesDaJanela.h"
#include "windows/ArvorePastas.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>

namespace {

// Acts on a modal window once its own message loop runs. The action only reads and closes:
// the checks come after the window returns, so a failed one cannot leave it open.
void QuandoAbrir(std::function<void()> acao) { QTimer::singleShot(0, std::move(acao)); }

QTreeView* Arvore() { return ControleDaJanela<QTreeView>(*frmPasta, "ShellTreeView"); }
ArvorePastas* Pastas() { return ControleDaJanela<ArvorePastas>(*frmPasta, "Pastas"); }

// Selects the folder in the tree; false when the tree does not know it.
bool Seleciona(const QString& pasta) {
    const QModelIndex indice = Pastas()->index(pasta);
    Arvore()->selectionModel()->select(indice, QItemSelectionModel::ClearAndSelect |
                                                                   QItemSelectionModel::Rows);
    return indice.isValid();
}

}  // namespace

class TstJanelasAuxiliares : public QObject {
    Q_OBJECT

private slots:
    void splashNomeiaOPasso() {
        MostraAcao(QStringLiteral("antes"));  // no splash yet: nothing happens
        QVERIFY(!frmSplash);

        auto splash = MostraSplash();
        QCOMPARE(frmSplash, splash.get());
        QVERIFY(frmSplash->isVisible());
        QCOMPARE(frmSplash->size(), QSize(150, 99));
        QVERIFY(frmSplash->windowFlags() & Qt::FramelessWindowHint);
        MostraAcao(QStringLiteral("pontos"));
        QCOMPARE(ControleDaJanela<QLabel>(*frmSplash, "lbAcao")->text(), QStringLiteral("Iniciando pontos..."));
        MostraAcao(QStringLiteral("/home/ana/Dados"));
        QCOMPARE(ControleDaJanela<QLabel>(*frmSplash, "lbAcao")->text(), QStringLiteral("Iniciando /home/ana/Dados..."));

        splash.reset();  // closed with its owner
        QVERIFY(!frmSplash);
        MostraAcao(QStringLiteral("depois"));
        QVERIFY(!frmSplash);
    }

    // The first showing takes the box the main block made ahead, later ones make their own;
    // each frees its box. Every showing starts from the design texts: the versions are
    // appended once.
    void sobreMostraAsVersoesUmaVezPorAbertura() {
        const TfrmSobre* feitaAntes = frmSobre = new TfrmSobre;
        QList<const TfrmSobre*> mostradas;
        QStringList textos;
        const auto leEFecha = [&] {
            mostradas << frmSobre;
            textos << ControleDaJanela<QLabel>(*frmSobre, "lVersao")->text()
                   << ControleDaJanela<QLabel>(*frmSobre, "lCompativel")->text();
            frmSobre->bbtnOkClick();
        };
        QuandoAbrir(leEFecha);
        MostraSobre();
        QVERIFY(!frmSobre);
        QuandoAbrir(leEFecha);
        MostraSobre();
        QVERIFY(!frmSobre);

        QCOMPARE(mostradas.size(), 2);
        QCOMPARE(mostradas.first(), feitaAntes);
        QVERIFY(mostradas.last());
        const QStringList umaVez{QStringLiteral("Versão V" VOZER_VERSAO), QStringLiteral("VESK Servidor V3.3.2")};
        QCOMPARE(textos, umaVez + umaVez);
    }

    void pastaCanceladaOuFechadaNaoMudaNada_data() {
        QTest::addColumn<int>("saida");
        QTest::newRow("Cancelar") << 0;
        QTest::newRow("botão de fechar") << 1;
        QTest::newRow("OK sem pasta escolhida") << 2;
    }
    void pastaCanceladaOuFechadaNaoMudaNada() {
        QFETCH(int, saida);
        QString titulo;
        QuandoAbrir([saida, &titulo] {
            titulo = frmPasta->windowTitle();
            if (saida == 0) frmPasta->bbtnCancelarClick();
            if (saida == 1) frmPasta->close();
            if (saida == 2) frmPasta->bbtnOkClick();
        });
        QString pasta = QStringLiteral("/texto/do/chamador");
        QVERIFY(!SelecionaPasta(pasta));
        QCOMPARE(titulo, QStringLiteral("Seleção de Pasta"));
        QCOMPARE(pasta, QStringLiteral("/texto/do/chamador"));
        QVERIFY(!frmPasta);
    }

    void pastaConfirmadaDevolveOCaminho() {
        QTemporaryDir temporaria;
        const QString escolhida = temporaria.path() + QStringLiteral("/Dados");
        QVERIFY(QDir().mkpath(escolhida));
        bool selecionada = false;
        QuandoAbrir([&] {
            selecionada = Seleciona(escolhida);
            frmPasta->bbtnOkClick();
        });
        QString pasta;
        QVERIFY(SelecionaPasta(pasta));
        QVERIFY(selecionada);
        QCOMPARE(pasta, escolhida);
        QVERIFY(!frmPasta);
    }

    // A right click also chooses the folder under the pointer.
    void cliqueDireitoEscolheAPasta() {
        bool raizAberta = false;
        QuandoAbrir([&raizAberta] {
            QTreeView* arvore = Arvore();
            const QModelIndex raiz = Pastas()->index(QStringLiteral("/"));
            raizAberta = arvore->isExpanded(raiz);
            emit arvore->customContextMenuRequested(arvore->visualRect(raiz).center());
            frmPasta->bbtnOkClick();
        });
        QString pasta;
        QVERIFY(SelecionaPasta(pasta));
        QVERIFY(raizAberta);
        QCOMPARE(pasta, QStringLiteral("/"));
    }

    // The home folder beside the root at the top, both open; folders only, hidden ones
    // included; nothing selected.
    void arvoreDePastas() {
        QTemporaryDir temporaria;
        const QString base = temporaria.path();
        QVERIFY(QDir().mkpath(base + QStringLiteral("/.local/share")));
        QVERIFY(QDir().mkpath(base + QStringLiteral("/Documentos")));
        QFile arquivo(base + QStringLiteral("/nota.txt"));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        // Read while the picker is up; checked after it returns.
        QStringList topo, nomes;
        bool abertas = false, semEscolha = false, arquivoFora = false;
        QString oculta;
        QuandoAbrir([&] {
            ArvorePastas& pastas = *Pastas();
            QTreeView* arvore = Arvore();
            for (int linha = 0; linha < pastas.rowCount(); ++linha) topo << pastas.filePath(pastas.index(linha, 0));
            abertas = arvore->isExpanded(pastas.index(0, 0)) && arvore->isExpanded(pastas.index(1, 0));
            semEscolha = arvore->selectionModel()->selectedRows().isEmpty();
            const QModelIndex pasta = pastas.index(base);
            pastas.fetchMore(pasta);
            for (int linha = 0; linha < pastas.rowCount(pasta); ++linha)
                nomes << pastas.index(linha, 0, pasta).data().toString();
            oculta = pastas.filePath(pastas.index(base + QStringLiteral("/.local/share")));
            arquivoFora = !pastas.index(base + QStringLiteral("/nota.txt")).isValid();
            frmPasta->bbtnCancelarClick();
        });
        QString pasta;
        QVERIFY(!SelecionaPasta(pasta));
        QCOMPARE(topo, (QStringList{QDir::homePath(), QStringLiteral("/")}));
        QVERIFY(abertas);
        QVERIFY(semEscolha);
        QCOMPARE(nomes, QStringList({QStringLiteral(".local"), QStringLiteral("Documentos")}));
        QCOMPARE(oculta, base + QStringLiteral("/.local/share"));
        QVERIFY(arquivoFora);
    }

    // Each call starts afresh: nothing chosen, whatever the last call picked.
    void segundaChamadaComecaSemEscolha() {
        bool selecionada = false;
        QuandoAbrir([&selecionada] {
            selecionada = Seleciona(QDir::tempPath());
            frmPasta->bbtnOkClick();
        });
        QString pasta;
        QVERIFY(SelecionaPasta(pasta));
        QVERIFY(selecionada);
        bool semEscolha = false;
        QuandoAbrir([&semEscolha] {
            semEscolha = frmPasta->PastaSelecionada.isEmpty() &&
                         Arvore()->selectionModel()->selectedRows().isEmpty();
            frmPasta->bbtnOkClick();
        });
        QVERIFY(!SelecionaPasta(pasta));
        QVERIFY(semEscolha);
        QCOMPARE(pasta, QDir::tempPath());
    }
};

QTEST_MAIN(TstJanelasAuxiliares)
#include "tst_janelas_auxiliares.moc"
