// The station's main window on a real data folder: start-up, punch entry, the pre-shift
// warning, the options panel and every way the program ends.

#include "Estacao.h"
#include "app/SpinEdit.h"
#include "windows/frRelPontosPar.h"
#include "windows/frPasta.h"
#include "windows/frSplash.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include "windows/ArvorePastas.h"
#include <QLabel>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>

namespace {

// The texts the splash's step label actually painted, in order.
class PassosPintados : public QObject {
public:
    PassosPintados() { qApp->installEventFilter(this); }
    ~PassosPintados() override { qApp->removeEventFilter(this); }
    QStringList passos;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint && objeto->objectName() == QLatin1String("lbAcao")) {
            const QString texto = static_cast<QLabel*>(objeto)->text();
            if (!texto.isEmpty() && (passos.isEmpty() || passos.last() != texto)) passos << texto;
        }
        return false;
    }
};

QStringList Textos(const QList<QAction*>& acoes) {
    QStringList textos;
    for (const QAction* acao : acoes) textos << acao->text();
    return textos;
}

// Whether "&Registrar" and "&Relatório" are enabled.
struct EstadoBotoes {
    bool registrar, relatorio;
    bool operator==(const EstadoBotoes&) const = default;
};
EstadoBotoes EstadoDosBotoes(const TfrmPonto& janela) {
    const ControlesPonto tela(janela);
    return {tela.btnRegistrar->isEnabled(), tela.btnRelatorio->isEnabled()};
}
char* toString(const EstadoBotoes& botoes) {
    return qstrdup(QByteArray("registrar=") + (botoes.registrar ? "on" : "off") + " relatorio=" +
                   (botoes.relatorio ? "on" : "off"));
}

const QString Registrado = QStringLiteral("Vozer registrado!");

}  // namespace

class TstJanelaPonto : public QObject {
    Q_OBJECT

private slots:
    // ---- start-up and layout ----

    void inicioPreparaAJanela_data() { AdicionaMotores(); }
    void inicioPreparaAJanela() {
        ESTACAO(estacao);
        PassosPintados pintados;
        TfrmPonto& janela = estacao.abre();
        const ControlesPonto tela(janela);

        QCOMPARE(pintados.passos, (QStringList{QStringLiteral("Iniciando configurações..."),
                                               QStringLiteral("Iniciando ") + estacao.base.pasta() + QStringLiteral("..."),
                                               QStringLiteral("Iniciando pontos..."), QStringLiteral("Iniciando usuarios...")}));
        QVERIFY(!frmSplash);
        QVERIFY(estacao.finais.isEmpty());
        QCOMPARE(janela.windowTitle(), QStringLiteral("Vozer - Marcação de Vozer"));
        QCOMPARE(tela.cmbNome->count(), NomesDaLista.size());
        for (int i = 0; i < NomesDaLista.size(); ++i) QCOMPARE(tela.cmbNome->itemText(i), NomesDaLista[i]);
        QCOMPARE(tela.cmbNome->currentText(), QString());
        QCOMPARE(tela.cmbMarcacao->currentText(), QString());
        QCOMPARE(tela.eCodigo->text(), QString());
        QCOMPARE(EstadoDosBotoes(janela), (EstadoBotoes{false, false}));
        QCOMPARE(tela.eCaminhoDados->text(), estacao.base.pasta());  // the options panel was filled
        QVERIFY(tela.plOpcoes->isHidden());
        QCOMPARE(Textos(tela.pmIcone->actions()),
                 (QStringList{QStringLiteral("Sobre"), QStringLiteral("Restaurar"), QStringLiteral("Sair")}));
    }

    void disposicaoDaJanela_data() {
        QTest::addColumn<QString>("controle");
        QTest::addColumn<QRect>("lugar");
        QTest::newRow("plCampos") << "plCampos" << QRect(0, 0, 254, 115);
        QTest::newRow("plMarcacao") << "plMarcacao" << QRect(1, 1, 252, 89);
        QTest::newRow("cmbMarcacao") << "cmbMarcacao" << QRect(62, 11, 70, 21);
        QTest::newRow("eCodigo") << "eCodigo" << QRect(183, 11, 57, 21);
        QTest::newRow("cmbNome") << "cmbNome" << QRect(41, 50, 199, 21);
        QTest::newRow("plData") << "plData" << QRect(1, 90, 252, 24);
        QTest::newRow("plBotoes") << "plBotoes" << QRect(254, 0, 91, 115);
        QTest::newRow("btnRegistrar") << "btnRegistrar" << QRect(8, 3, 76, 25);
        QTest::newRow("btnRelatorio") << "btnRelatorio" << QRect(8, 28, 76, 25);
        QTest::newRow("btnOpcoes") << "btnOpcoes" << QRect(8, 53, 76, 25);
        QTest::newRow("btnSair") << "btnSair" << QRect(8, 78, 76, 25);
    }
    void disposicaoDaJanela() {
        QFETCH(QString, controle);
        QFETCH(QRect, lugar);
        NucleoEstacao nucleo;
        const auto janela = JanelaSemInicio(nucleo);
        QCOMPARE(janela->size(), QSize(345, 115));
        auto* widget = janela->findChild<QWidget*>(controle);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), lugar);
    }

    // What a screen reader says of each field: the label beside it.
    void camposNomeadosPelosRotulos_data() {
        QTest::addColumn<QString>("controle");
        QTest::addColumn<QString>("nome");
        QTest::newRow("cmbMarcacao") << "cmbMarcacao" << "Marcação:";
        QTest::newRow("eCodigo") << "eCodigo" << "Codigo:";
        QTest::newRow("cmbNome") << "cmbNome" << "Nome:";
    }
    void camposNomeadosPelosRotulos() {
        QFETCH(QString, controle);
        QFETCH(QString, nome);
        NucleoEstacao nucleo;
        const auto janela = JanelaSemInicio(nucleo);
        QAccessibleInterface* acesso = QAccessible::queryAccessibleInterface(janela->findChild<QWidget*>(controle));
        QVERIFY(acesso);
        QCOMPARE(acesso->text(QAccessible::Name), nome);
    }

    // The data folder is missing and the user cancels: the program ends during the
    // start-up, saving the options as they are.
    void inicioCanceladoEncerraOPrograma() {
        Estacao estacao(MotorTeste::SQLite);
        const QString ausente = estacao.base.pasta() + QStringLiteral("/nao-existe");
        SalvaParametroTexto(QStringLiteral("BaseDados"), ausente);
        estacao.caixas.Responde(Resposta::Cancelar);
        TfrmPonto& janela = estacao.abre();
        const ControlesPonto tela(janela);
        QCOMPARE(estacao.finais, QList<int>{0});
        QVERIFY(janela.Encerrado());
        QVERIFY(!frmSplash);
        QCOMPARE(tela.eCaminhoDados->text(), QString());  // the start-up went no further
        QCOMPARE(Estacao::configuracoes(), (QStringList{ausente, QStringLiteral("127.0.0.1"), QStringLiteral("1"),
                                                   QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2")}));
    }

    // A step that raises an error stops the start-up there; the window opens as it is, its
    // options panel showing the options loaded.
    void erroNoInicioMostraACaixaPadrao_data() { AdicionaMotores(); }
    void erroNoInicioMostraACaixaPadrao() {
        ESTACAO(estacao);
        estacao.base.executa(QStringLiteral("DROP TABLE USUARIOS"));
        TfrmPonto& janela = estacao.abre();
        const ControlesPonto tela(janela);
        QVERIFY(!estacao.caixas.mostradas.isEmpty());
        const MensagemMostrada ultima = estacao.caixas.mostradas.last();
        QCOMPARE(ultima.tipo, MensagemMostrada::Erro);
        QVERIFY2(ultima.texto.contains(QStringLiteral("usuarios"), Qt::CaseInsensitive), qPrintable(ultima.texto));
        QVERIFY(estacao.finais.isEmpty());
        QVERIFY(!frmSplash);
        QCOMPARE(tela.cmbNome->count(), 0);
        // The panel holds the options loaded: opening and closing it writes them unchanged.
        QCOMPARE(tela.eCaminhoDados->text(), estacao.base.pasta());
        tela.btnOpcoes->click();
        tela.btnOpcoes->click();
        QCOMPARE(Estacao::configuracoes().first(), estacao.base.pasta());
        QCOMPARE(tela.seTempo->Texto(), QStringLiteral("2"));
    }

    void tabelaDeUsuariosVazia_data() { AdicionaMotores(); }
    void tabelaDeUsuariosVazia() {
        QFETCH(MotorTeste, motor);
        EXIGE_MOTOR(motor);
        Estacao estacao(motor, false);
        TfrmPonto& janela = estacao.abre();
        const ControlesPonto tela(janela);
        QCOMPARE(tela.cmbNome->count(), 0);
        QCOMPARE(tela.eCaminhoDados->text(), estacao.base.pasta());
        QVERIFY(estacao.finais.isEmpty());
        // It says so, once, and where users come from.
        const QList<MensagemMostrada>& caixas = estacao.caixas.mostradas;
        const auto semUsuarios = [](const MensagemMostrada& caixa) {
            return caixa.tipo == MensagemMostrada::Informacao && caixa.texto.contains(QStringLiteral("vesk-admin"));
        };
        QCOMPARE(std::count_if(caixas.begin(), caixas.end(), semUsuarios), 1);
    }

    // ---- punch entry ----

    void nomeEscolhidoPreencheOCodigo_data() {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("usuario");
        QTest::newRow("primeiro nome") << 1 << "2" << int(Estacao::Bruno);
        QTest::newRow("nome repetido escolhe o primeiro") << 2 << "1" << int(Estacao::Ana);
        QTest::newRow("código de três algarismos") << 3 << "150" << int(Estacao::Fabio);
    }
    void nomeEscolhidoPreencheOCodigo() {
        QFETCH(int, indice);
        QFETCH(QString, codigo);
        QFETCH(int, usuario);
        Estacao estacao(MotorTeste::SQLite);
        TfrmPonto& janela = estacao.abre();
        const ControlesPonto tela(janela);
        estacao.escolheNome(indice);
        QCOMPARE(tela.eCodigo->text(), codigo);
        QVERIFY(estacao.nucleo.usuarios.atual);
        QCOMPARE(estacao.nucleo.usuarios.atual->Codigo, usuario);
        QCOMPARE(EstadoDosBotoes(janela), (EstadoBotoes{true, false}));
    }

    void codigoDigitadoPreencheONome_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nome");
        QTest::newRow("na lista") << "1" << "ANA LIMA";
        QTest::newRow("tipo 3, fora da lista") << "3" << "CARLA DIAS";
        QTest::newRow("tipo 0, fora da lista") << "5" << "EDUARDO REIS";
    }
    void codigoDigitadoPreencheONome() {
        QFETCH(QString, codigo);
        QFETCH(QString, nome);
        Estacao estacao(MotorTeste::SQLite);
        TfrmPonto& janela = estacao.abre();
        const ControlesPonto tela(janela);
        estacao.digitaCodigo(codigo);
        QCOMPARE(tela.cmbNome->currentText(), nome);
        QVERIFY(estacao.nucleo.usuarios.atual);
        QCOMPARE(estacao.nucleo.usuarios.atual->Codigo, codigo.toInt());
        QCOMPARE(EstadoDosBotoes(janela), (EstadoBotoes{true, false}));
    }

    // A code of nobody empties the name and leaves no employee current, the one chosen
    // before neither; the registration then reports incomplete fields.
    void codigoDeNinguem() {
        Estacao estacao(MotorTeste::SQLite);
        TfrmPonto& janela = estacao.abreNaFrente();
        const ControlesPonto tela(janela);
        estacao.digitaCodigo(QStringLiteral("2"));
        estacao.escolheMarcacao(0);
        estacao.digitaCodigo(QStringLiteral("77"));
        QCOMPARE(tela.cmbNome->currentText(), QString());
        QVERIFY(!estacao.nucleo.usuarios.atual);
        QCOMPARE(EstadoDosBotoes(janela), (EstadoBotoes{true, false}));
        estacao.registraAs(HM(8, 0));
        QCOMPARE(estacao.caixas.textos(), QStringList{QStringLiteral("Campos incompletos!")});
        QCOMPARE(estacao.base.texto(QStringLiteral("SELECT COUNT(*) FROM PONTOS")), QStringLiteral("0"));
    }

    void tabelaDosBotoes() {
        Estacao estacao(MotorTeste::SQLite);
        TfrmPonto& janela = estacao.abreNaFrente();
        QCOMPARE(EstadoDosBotoes(janela), (EstadoBotoes{false, false}));
        estacao.digitaCodigo(QStringLiteral("99"));  // nobody
        QCOMPARE(EstadoDosBotoes(janela), (EstadoBotoes{false, false}));
        estacao.escolheNome(0);
        QCOMPARE(EstadoDosBotoes(janela), (EstadoBotoes{true, false}));
        estacao.escolheMarcacao(0);
        estacao.registraAs(HM(8, 0));  // the window goes, and the employee with it
        QCOMPARE(EstadoDosBotoes(janela), (EstadoBotoes{true, false}));
        janela.MostraJanela();
        estacao.digitaCodigo(QStringLiteral("2"));  // another employee: not their report
        QCOMPARE(EstadoDosBotoes(janela), (EstadoBotoes{true, false}));
        estacao.digitaCodigo(QStringLiteral("1"));  // the one who punched, named again
        QCOMPARE(EstadoDosBotoes(janela), (EstadoBotoes{true, true}));
        estacao.digitaCodigo(QStringLiteral("98"));  // nobody: unchanged
        QCOMPARE(EstadoDosBotoes(janela), (EstadoBotoes{true, true}));
        estacao.digitaCodigo(QStringLiteral("2"));  // a new employee
        QCOMPARE(EstadoDosBotoes(janela), (EstadoBotoes{true, false}));
    }

    void semMarcacaoCamposIncompletos() {
        Estacao estacao(MotorTeste::SQLite);
        TfrmPonto& janela = estacao.abreNaFrente();
        const ControlesPonto tela(janela);
        estacao.escolheNome(0);
        estacao.registraAs(HM(8, 0));
        QCOMPARE(estacao.caixas.mostradas,
                 (QList<MensagemMostrada>{{MensagemMostrada::Erro, QStringLiteral("Campos incompletos!")}}));
        QCOMPARE(tela.cmbMarcacao->currentText(), QStringLiteral("Entrada1"));
        QVERIFY(janela.isVisible());
        QCOMPARE(estacao.base.texto(QStringLiteral("SELECT COUNT(*) FROM PONTOS")), QStringLiteral("0"));
    }

    // Each punch is confirmed, hides the window and moves the slot on; after Extra2 it stays.
    void pontosSeguidosAvancamAMarcacao_data() { AdicionaMotores(); }
    void pontosSeguidosAvancamAMarcacao() {
        ESTACAO(estacao);
        TfrmPonto& janela = estacao.abreNaFrente();
        const ControlesPonto tela(janela);
        estacao.nucleo.opcoes.Resumo = false;
        estacao.escolheNome(0);
        estacao.escolheMarcacao(0);
        const QList<TDateTime> horas{HM(8, 0), HM(12, 0), HM(14, 0), HM(18, 0), HM(19, 0), HM(20, 0), HM(21, 0)};
        const QStringList seguintes{QStringLiteral("Saida1"), QStringLiteral("Entrada2"), QStringLiteral("Saida2"),
                                    QStringLiteral("Extra1"), QStringLiteral("Extra2"), QStringLiteral("Extra2"),
                                    QStringLiteral("Extra2")};
        for (int i = 0; i < horas.size(); ++i) {
            janela.MostraJanela();
            if (i > 0) estacao.digitaCodigo(QStringLiteral("1"));  // the window came back with no one chosen
            estacao.registraAs(horas[i]);
            QVERIFY(janela.isHidden());
            QCOMPARE(tela.cmbMarcacao->currentText(), seguintes[i]);
        }
        QCOMPARE(estacao.caixas.textos(), QStringList(horas.size(), Registrado));
        QCOMPARE(estacao.base.texto(QStringLiteral("SELECT SAIDA2 FROM PONTOS WHERE COD_USUARIO = 1")),
                 QStringLiteral("18:00:00"));
        QCOMPARE(estacao.base.texto(QStringLiteral("SELECT EXTRA2 FROM PONTOS WHERE COD_USUARIO = 1")),
                 QStringLiteral("21:00:00"));
        QCOMPARE(estacao.base.texto(QStringLiteral("SELECT COUNT(*) FROM PONTOS")), QStringLiteral("1"));
    }

    void resumoAposOPonto_data() { AdicionaMotores(); }
    void resumoAposOPonto() {
        ESTACAO(estacao);
        TfrmPonto& janela = estacao.abreNaFrente();
        QVERIFY(estacao.nucleo.opcoes.Resumo);  // the default
        estacao.digitaCodigo(QStringLiteral("1"));
        estacao.escolheMarcacao(0);
        estacao.registraAs(HM(8, 0));
        estacao.escolheMarcacao(1);
        janela.MostraJanela();
        estacao.digitaCodigo(QStringLiteral("1"));
        estacao.registraAs(HM(12, 0));
        janela.MostraJanela();
        estacao.digitaCodigo(QStringLiteral("1"));  // the summary of the one chosen
        const QString resumo = ResumoMes(estacao.nucleo.Resumo(), Estacao::Ana);
        QVERIFY(!resumo.isEmpty());
        QCOMPARE(estacao.caixas.mostradas.last(),
                 (MensagemMostrada{MensagemMostrada::Informacao, Registrado + QStringLiteral("\r\n\r\n") + resumo}));
    }

    // A punch the store refused has had its own error box: no confirmation, the window
    // stays up and the slot stays for another try.
    void pontoNaoGravadoFicaNaMesmaMarcacao_data() { AdicionaMotores(); }
    void pontoNaoGravadoFicaNaMesmaMarcacao() {
        ESTACAO(estacao);
        TfrmPonto& janela = estacao.abreNaFrente();
        const ControlesPonto tela(janela);
        estacao.escolheNome(0);
        estacao.escolheMarcacao(0);
        estacao.base.executa(QStringLiteral("DROP TABLE PONTOS"));
        estacao.registraAs(HM(8, 0));
        QCOMPARE(estacao.caixas.mostradas.size(), 1);
        QCOMPARE(estacao.caixas.mostradas[0].tipo, MensagemMostrada::Erro);
        QVERIFY2(estacao.caixas.mostradas[0].texto.startsWith(QStringLiteral("Erro ao salvar ponto.\r\nErro: ")),
                 qPrintable(estacao.caixas.mostradas[0].texto));
        QVERIFY(janela.isVisible());
        QCOMPARE(tela.cmbMarcacao->currentText(), QStringLiteral("Entrada1"));
    }

    // A click on a list's text opens the list, which stays open after the button comes
    // up, until a choice or Esc.
    void cliqueNoTextoAbreALista_data() {
        QTest::addColumn<QString>("lista");
        QTest::newRow("Nome") << "cmbNome";
        QTest::newRow("Marcação") << "cmbMarcacao";
    }
    void cliqueNoTextoAbreALista() {
        QFETCH(QString, lista);
        Estacao estacao(MotorTeste::SQLite);
        TfrmPonto& janela = estacao.abreNaFrente();
        auto* combo = janela.findChild<QComboBox*>(lista);
        QWidget* texto = combo->lineEdit();
        QTest::mousePress(texto, Qt::LeftButton);
        QVERIFY(!combo->view()->isVisible());
        QTest::mouseRelease(texto, Qt::LeftButton);
        QTRY_VERIFY(combo->view()->isVisible());
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QVERIFY(combo->view()->isVisible());
        QTest::keyClick(combo->view(), Qt::Key_Escape);
        QTRY_VERIFY(!combo->view()->isVisible());
        QCOMPARE(combo->currentText(), QString());
    }

    // Typed keys: only digits and at most two of them in the code; nothing in the lists,
    // whose items are picked with the arrows.
    void teclas() {
        Estacao estacao(MotorTeste::SQLite);
        TfrmPonto& janela = estacao.abreNaFrente();
        const ControlesPonto tela(janela);
        QTest::keyClicks(tela.eCodigo, QStringLiteral("1a-2 3"));
        QCOMPARE(tela.eCodigo->text(), QStringLiteral("12"));
        QTest::keyClick(tela.eCodigo, Qt::Key_Backspace);
        QCOMPARE(tela.eCodigo->text(), QStringLiteral("1"));
        QCOMPARE(tela.cmbNome->currentText(), QStringLiteral("ANA LIMA"));

        QTest::keyClicks(tela.cmbNome, QStringLiteral("bruno"));
        QCOMPARE(tela.cmbNome->currentText(), QStringLiteral("ANA LIMA"));
        QTest::keyClicks(tela.cmbMarcacao, QStringLiteral("Saida1"));
        QCOMPARE(tela.cmbMarcacao->currentText(), QString());
        QTest::keyClick(tela.cmbMarcacao, Qt::Key_Down);
        QCOMPARE(tela.cmbMarcacao->currentText(), QStringLiteral("Entrada1"));

        tela.cmbNome->setCurrentIndex(0);
        QTest::keyClick(tela.cmbNome, Qt::Key_Down);  // picks BRUNO COSTA
        QCOMPARE(tela.eCodigo->text(), QStringLiteral("2"));
        QCOMPARE(estacao.nucleo.usuarios.atual->Codigo, int(Estacao::Bruno));
    }

    void relatorioAbreOFiltroDoEscolhido() {
        Estacao estacao(MotorTeste::SQLite);
        TfrmPonto& janela = estacao.abreNaFrente();
        const ControlesPonto tela(janela);
        estacao.escolheNome(1);
        estacao.escolheMarcacao(0);
        estacao.registraAs(HM(8, 0));
        janela.MostraJanela();
        QVERIFY(!tela.btnRelatorio->isEnabled());
        estacao.escolheNome(1);
        QVERIFY(tela.btnRelatorio->isEnabled());
        bool abriu = false;
        QuandoAbrir([&abriu] {
            abriu = frmRelPontosPar && QApplication::activeModalWidget() == frmRelPontosPar;
            if (frmRelPontosPar) ControleDaJanela<QPushButton>(*frmRelPontosPar, "btnSair")->click();
        });
        tela.btnRelatorio->click();
        QVERIFY(abriu);
        QVERIFY(!frmRelPontosPar);
        QCOMPARE(estacao.nucleo.usuarios.atual->Codigo, int(Estacao::Bruno));
    }

    // A pasted code that is no number: the conversion error in the default box, and no
    // employee current any more.
    void codigoQueNaoENumero() {
        Estacao estacao(MotorTeste::SQLite);
        TfrmPonto& janela = estacao.abreNaFrente();
        const ControlesPonto tela(janela);
        estacao.digitaCodigo(QStringLiteral("2"));
        tela.eCodigo->setText(QStringLiteral("x1"));
        QCOMPARE(estacao.caixas.mostradas,
                 (QList<MensagemMostrada>{{MensagemMostrada::Erro, QStringLiteral("'x1' não é um valor inteiro válido")}}));
        QCOMPARE(tela.cmbNome->currentText(), QStringLiteral("BRUNO COSTA"));
        QVERIFY(!estacao.nucleo.usuarios.atual);
    }

    // ---- pre-shift warning ----

    void aviso_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("ligado");
        QTest::addColumn<QString>("antecedencia");
        QTest::addColumn<TDateTime>("momento");
        QTest::addColumn<bool>("sobe");
        // The timing rule itself is tested beside the schedules; here the window and its options.
        QTest::newRow("o segundo do aviso") << "1" << true << "5" << Segunda() + HM(7, 55) << true;
        QTest::newRow("o segundo seguinte") << "1" << true << "5" << Segunda() + HM(7, 55, 1) << false;
        QTest::newRow("aviso desligado") << "1" << false << "2" << Segunda() + HM(7, 58) << false;
        QTest::newRow("turno do usuário escolhido") << "2" << true << "2" << Segunda() + HM(23, 58) << true;
    }
    void aviso() {
        QFETCH(QString, codigo);
        QFETCH(bool, ligado);
        QFETCH(QString, antecedencia);
        QFETCH(TDateTime, momento);
        QFETCH(bool, sobe);
        Estacao estacao(MotorTeste::SQLite);
        TfrmPonto& janela = estacao.abreNaFrente();
        const ControlesPonto tela(janela);
        estacao.digitaCodigo(codigo);
        janela.Esconde();
        estacao.nucleo.opcoes.Aviso = ligado;
        estacao.nucleo.opcoes.TempoAviso = antecedencia;
        estacao.relogio.Define(momento);
        janela.tmPontoTimer();
        QCOMPARE(janela.isVisible(), sobe);
        QCOMPARE(tela.lbData->text(), DateToStr(momento));
        QCOMPARE(tela.lbHora->text(), TimeToStr(momento));
    }

    void semUsuarioNaoHaAviso() {
        Estacao estacao(MotorTeste::SQLite);
        TfrmPonto& janela = estacao.abreNaFrente();
        janela.Esconde();
        estacao.relogio.Define(Segunda() + HM(7, 58));
        janela.tmPontoTimer();
        QVERIFY(janela.isHidden());
    }

    // ---- hiding and showing ----

    void esconderComESemBandeja_data() {
        QTest::addColumn<bool>("bandeja");
        QTest::newRow("com bandeja") << true;
        QTest::newRow("sem bandeja") << false;
    }
    void esconderComESemBandeja() {
        QFETCH(bool, bandeja);
        Estacao estacao(MotorTeste::SQLite);
        estacao.bandeja = bandeja;
        TfrmPonto& janela = estacao.abreNaFrente();
        const ControlesPonto tela(janela);
        tela.btnSair->click();
        QCOMPARE(janela.isHidden(), bandeja);
        // Into the tray unminimised, so that it is next shown normal; without a tray it
        // stays minimised on the task bar.
        QCOMPARE(janela.isMinimized(), !bandeja);
        janela.tiIconeClick();
        QVERIFY(janela.isVisible());
        QVERIFY(!janela.isMinimized());
        janela.MostraJanela();  // a second one only brings it to the front
        QVERIFY(janela.isVisible());
    }

    // Each left click on the tray icon brings the window back; the toolkit reports the
    // second of two quick clicks as a double click. The middle button does nothing.
    void cliqueNoIcone_data() {
        QTest::addColumn<int>("razao");
        QTest::addColumn<bool>("volta");
        QTest::newRow("clique") << int(QSystemTrayIcon::Trigger) << true;
        QTest::newRow("segundo clique de um duplo") << int(QSystemTrayIcon::DoubleClick) << true;
        QTest::newRow("botão do meio") << int(QSystemTrayIcon::MiddleClick) << false;
    }
    void cliqueNoIcone() {
        QFETCH(int, razao);
        QFETCH(bool, volta);
        Estacao estacao(MotorTeste::SQLite);
        TfrmPonto& janela = estacao.abreNaFrente();
        ControlesPonto(janela).btnSair->click();
        QVERIFY(janela.isHidden());
        auto* icone = janela.findChild<QSystemTrayIcon*>(QStringLiteral("tiIcone"));
        QVERIFY(icone);
        emit icone->activated(QSystemTrayIcon::ActivationReason(razao));
        QCOMPARE(janela.isVisible(), volta);
    }

    // However the window comes back, the code field holds the focus, empty: the last
    // employee is chosen no more, and the next one's code never adds to theirs.
    void codigoSelecionadoAoVoltar_data() {
        QTest::addColumn<QString>("caminho");
        for (const char* caminho : {"ícone", "Restaurar", "aviso", "barra de título", "depois do ponto"})
            QTest::newRow(caminho) << QString::fromUtf8(caminho);
    }
    void codigoSelecionadoAoVoltar() {
        QFETCH(QString, caminho);
        Estacao estacao(MotorTeste::SQLite);
        TfrmPonto& janela = estacao.abreNaFrente();
        const ControlesPonto tela(janela);
        estacao.digitaCodigo(QStringLiteral("1"));
        estacao.escolheMarcacao(0);
        if (caminho == QStringLiteral("depois do ponto")) {
            estacao.registraAs(HM(7, 58));
        } else if (caminho == QStringLiteral("barra de título")) {
            janela.showMinimized();
            QTRY_VERIFY(janela.isHidden());
        } else {
            tela.btnSair->click();
        }
        QVERIFY(janela.isHidden());
        tela.btnRegistrar->setFocus();
        if (caminho == QStringLiteral("Restaurar")) janela.pmRestaurarClick();
        else if (caminho == QStringLiteral("aviso")) {
            estacao.relogio.Define(Segunda() + HM(7, 58));  // 2 minutes before 08:00
            janela.tmPontoTimer();
        } else janela.tiIconeClick();
        QVERIFY(janela.isVisible());
        QCOMPARE(janela.focusWidget(), tela.eCodigo);
        QCOMPARE(tela.eCodigo->text(), QString());
        QCOMPARE(tela.cmbNome->currentText(), QString());
        QVERIFY(!estacao.nucleo.usuarios.atual);
        QCOMPARE(EstadoDosBotoes(janela).relatorio, false);
        QTest::keyClicks(tela.eCodigo, QStringLiteral("2"));
        QCOMPARE(tela.eCodigo->text(), QStringLiteral("2"));
        QCOMPARE(estacao.nucleo.usuarios.atual->Codigo, int(Estacao::Bruno));
    }

    void minimizarPelaBarraDeTitulo() {
        Estacao estacao(MotorTeste::SQLite);
        TfrmPonto& janela = estacao.abreNaFrente();
        janela.showMinimized();
        QTRY_VERIFY(janela.isHidden());
        janela.pmRestaurarClick();
        QVERIFY(janela.isVisible());
    }

    // ---- options panel and data folder ----

    void painelAbertoEFechadoSemMudancas() {
        Estacao estacao(MotorTeste::SQLite);
        TfrmPonto& janela = estacao.abreNaFrente();
        const ControlesPonto tela(janela);
        const QStringList padroes{estacao.base.pasta(), QStringLiteral("127.0.0.1"), QStringLiteral("1"),
                                  QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2")};
        QCOMPARE(Estacao::configuracoes(), (QStringList{estacao.base.pasta(), "-", "-", "-", "-", "-"}));

        tela.btnOpcoes->click();
        QVERIFY(!tela.plOpcoes->isHidden());
        QVERIFY(tela.cmbNome->isHidden() && tela.cmbMarcacao->isHidden() && tela.eCodigo->isHidden());
        QCOMPARE(tela.btnOpcoes->text(), QStringLiteral("&Voltar"));
        QVERIFY(!tela.btnRegistrar->isEnabled() && !tela.btnRelatorio->isEnabled() && !tela.btnSair->isEnabled());
        QVERIFY(tela.ckbAviso->isChecked());
        QVERIFY(tela.ckbResumo->isChecked());
        QCOMPARE(tela.seTempo->Texto(), QStringLiteral("2"));
        QCOMPARE(tela.seResumo->Texto(), QStringLiteral("1"));
        QCOMPARE(tela.eCaminhoDados->text(), estacao.base.pasta());

        tela.btnOpcoes->click();
        QVERIFY(tela.plOpcoes->isHidden());
        QVERIFY(!tela.cmbNome->isHidden() && !tela.cmbMarcacao->isHidden() && !tela.eCodigo->isHidden());
        QCOMPARE(tela.btnOpcoes->text(), QStringLiteral("&Opções"));
        QCOMPARE(EstadoDosBotoes(janela), (EstadoBotoes{true, false}));  // no employee chosen
        QVERIFY(tela.btnSair->isEnabled());
        QCOMPARE(Estacao::configuracoes(), padroes);
        QVERIFY(estacao.caixas.mostradas.isEmpty());
        QVERIFY(estacao.finais.isEmpty());
    }

    // Closing writes the options as they were when the panel opened; the edits take effect
    // in memory and reach the settings file at the next save.
    void painelFechadoComEdicoes() {
        Estacao estacao(MotorTeste::SQLite);
        TfrmPonto& janela = estacao.abreNaFrente();
        const ControlesPonto tela(janela);
        estacao.digitaCodigo(QStringLiteral("1"));
        janela.btnOpcoesClick();
        tela.ckbAviso->setChecked(false);
        tela.seTempo->setValue(7);
        tela.ckbResumo->setChecked(false);
        tela.seResumo->setValue(15);
        janela.btnOpcoesClick();
        QCOMPARE(EstadoDosBotoes(janela), (EstadoBotoes{true, true}));
        QCOMPARE(Estacao::configuracoes(), (QStringList{estacao.base.pasta(), QStringLiteral("127.0.0.1"), QStringLiteral("1"),
                                                   QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2")}));
        QCOMPARE(estacao.nucleo.opcoes.Aviso, false);
        QCOMPARE(estacao.nucleo.opcoes.TempoAviso, QStringLiteral("7"));
        QCOMPARE(estacao.nucleo.opcoes.Resumo, false);
        QCOMPARE(estacao.nucleo.opcoes.IniciaMes, QStringLiteral("15"));
        estacao.janela.reset();  // the end of the program saves them
        QCOMPARE(Estacao::configuracoes(), (QStringList{estacao.base.pasta(), QStringLiteral("127.0.0.1"), QStringLiteral("0"),
                                                   QStringLiteral("0"), QStringLiteral("15"), QStringLiteral("7")}));
    }

    // Options edited outside the program are shown and written back as they are.
    void opcoesForaDaFaixaSobrevivemAoPainel() {
        Estacao estacao(MotorTeste::SQLite);
        SalvaParametroTexto(QStringLiteral("TempoAviso"), QStringLiteral("45"));
        SalvaParametroTexto(QStringLiteral("IniciaMes"), QStringLiteral("abc"));
        TfrmPonto& janela = estacao.abreNaFrente();
        janela.btnOpcoesClick();
        janela.btnOpcoesClick();
        QCOMPARE(estacao.nucleo.opcoes.TempoAviso, QStringLiteral("45"));
        QCOMPARE(estacao.nucleo.opcoes.IniciaMes, QStringLiteral("abc"));
    }

    void pastaInvalidaAvisa() {
        Estacao estacao(MotorTeste::SQLite);
        TfrmPonto& janela = estacao.abreNaFrente();
        const ControlesPonto tela(janela);
        janela.btnOpcoesClick();
        const QString invalida = estacao.base.pasta() + QStringLiteral("/nao-existe");
        tela.eCaminhoDados->setText(invalida);
        janela.eCaminhoDadosExit();
        QCOMPARE(estacao.caixas.mostradas,
                 (QList<MensagemMostrada>{{MensagemMostrada::Aviso,
                                           QStringLiteral("A localização da Base de Dados informada é inválida")}}));
        QVERIFY(estacao.finais.isEmpty());
        QCOMPARE(tela.eCaminhoDados->text(), invalida);
        janela.btnOpcoesClick();  // copied all the same
        QCOMPARE(estacao.nucleo.opcoes.BaseDados, invalida);
    }

    void mesmaPastaNaoMudaNada() {
        Estacao estacao(MotorTeste::SQLite);
        TfrmPonto& janela = estacao.abreNaFrente();
        janela.btnOpcoesClick();
        janela.VerificaCaminhoDados();
        QVERIFY(estacao.caixas.mostradas.isEmpty());
        QVERIFY(estacao.finais.isEmpty());
    }

    // Another existing folder (also the same one written differently) ends the program,
    // which starts next time in the new folder.
    void pastaAlteradaEncerraOPrograma_data() {
        QTest::addColumn<QString>("subpasta");
        QTest::newRow("outra pasta") << "/Outra";
        QTest::newRow("barra no fim") << "/";
    }
    void pastaAlteradaEncerraOPrograma() {
        QFETCH(QString, subpasta);
        Estacao estacao(MotorTeste::SQLite);
        const QString nova = estacao.base.pasta() + subpasta;
        QVERIFY(QDir().mkpath(nova));
        TfrmPonto& janela = estacao.abreNaFrente();
        const ControlesPonto tela(janela);
        janela.btnOpcoesClick();
        tela.ckbResumo->setChecked(false);
        tela.eCaminhoDados->setText(nova);
        janela.eCaminhoDadosExit();
        QCOMPARE(estacao.caixas.mostradas,
                 (QList<MensagemMostrada>{{MensagemMostrada::Informacao,
                                           QStringLiteral("A localização da Base de Dados foi alterada!\r\n"
                                                          "É necessário reiniciar para aplicar a alteração.\r\n"
                                                          "O aplicativo será finalizado.")}}));
        QCOMPARE(estacao.finais, QList<int>{0});
        QVERIFY(janela.Encerrado());
        QCOMPARE(Estacao::configuracoes(), (QStringList{nova, QStringLiteral("127.0.0.1"), QStringLiteral("1"),
                                                   QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
    }

    void pastaEscolhidaNoSeletor() {
        Estacao estacao(MotorTeste::SQLite);
        const QString nova = estacao.base.pasta() + QStringLiteral("/Escolhida");
        QVERIFY(QDir().mkpath(nova));
        TfrmPonto& janela = estacao.abreNaFrente();
        const ControlesPonto tela(janela);
        janela.btnOpcoesClick();
        QuandoAbrir([nova] {
            const QModelIndex indice = ControleDaJanela<ArvorePastas>(*frmPasta, "Pastas")->index(nova);
            ControleDaJanela<QTreeView>(*frmPasta, "ShellTreeView")
                ->selectionModel()
                ->select(indice, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            frmPasta->bbtnOkClick();
        });
        janela.bbtnBaseDadosClick();
        QCOMPARE(tela.eCaminhoDados->text(), nova);
        QCOMPARE(estacao.finais, QList<int>{0});
        QCOMPARE(Estacao::configuracoes().first(), nova);
    }

    // A cancelled picker changes nothing, but the text in the edit is still checked.
    void seletorCanceladoAindaVerificaOTexto() {
        Estacao estacao(MotorTeste::SQLite);
        TfrmPonto& janela = estacao.abreNaFrente();
        const ControlesPonto tela(janela);
        janela.btnOpcoesClick();
        tela.eCaminhoDados->setText(QStringLiteral("/nao/existe"));
        QuandoAbrir([] { frmPasta->bbtnCancelarClick(); });
        janela.bbtnBaseDadosClick();
        QCOMPARE(tela.eCaminhoDados->text(), QStringLiteral("/nao/existe"));
        QCOMPARE(estacao.caixas.textos(), QStringList{QStringLiteral("A localização da Base de Dados informada é inválida")});
        QVERIFY(estacao.finais.isEmpty());
    }

    // ---- ending ----

    void fecharPerguntaAntes_data() {
        QTest::addColumn<Resposta>("resposta");
        QTest::newRow("Sim") << Resposta::Sim;
        QTest::newRow("Não") << Resposta::Nao;
    }
    void fecharPerguntaAntes() {
        QFETCH(Resposta, resposta);
        Estacao estacao(MotorTeste::SQLite);
        TfrmPonto& janela = estacao.abreNaFrente();
        estacao.caixas.Responde(resposta);
        const bool fechou = janela.close();
        QCOMPARE(estacao.caixas.mostradas,
                 (QList<MensagemMostrada>{{MensagemMostrada::Pergunta, QStringLiteral("Deseja realmente sair?")}}));
        const bool sim = resposta == Resposta::Sim;
        QCOMPARE(fechou, sim);
        QCOMPARE(janela.isVisible(), !sim);
        QCOMPARE(estacao.finais, sim ? QList<int>{0} : QList<int>{});
        QCOMPARE(Estacao::configuracoes().at(2), sim ? QStringLiteral("1") : QStringLiteral("-"));
    }

    // "Sair", the end of the desktop session or a signal: at once, no question, options saved.
    void encerramentoSemPergunta_data() {
        QTest::addColumn<bool>("pelaBandeja");
        QTest::newRow("Sair") << true;
        QTest::newRow("fim da sessão") << false;
    }
    void encerramentoSemPergunta() {
        QFETCH(bool, pelaBandeja);
        Estacao estacao(MotorTeste::SQLite);
        TfrmPonto& janela = estacao.abreNaFrente();
        const ControlesPonto tela(janela);
        if (pelaBandeja) tela.pmSair->trigger();
        else janela.WMQueryEndSession();
        QVERIFY(estacao.caixas.mostradas.isEmpty());
        QCOMPARE(estacao.finais, QList<int>{0});
        QCOMPARE(Estacao::configuracoes().at(1), QStringLiteral("127.0.0.1"));
        janela.WMQueryEndSession();  // ended once
        QCOMPARE(estacao.finais, QList<int>{0});
    }
};

QTEST_MAIN(TstJanelaPonto)
#include "tst_janela_ponto.moc"
