// The report filter dialog: its controls, the rows each choice previews, the failure box,
// and a fresh dialog at every opening.

#include "MensagensRoteiro.h"
#include "RelatorioTeste.h"
#include "attendance/uPontos.h"
#include "reports/frRelPontos.h"
#include "reports/frRelPontosPar.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Rows of user 7 around Sunday 17 March 2024 ("today"), of another user, and flagged ones.
QList<PontoTeste> PontosDeTeste() {
    QList<PontoTeste> pontos;
    for (const TDateTime data : {Dia(2024, 2, 29), Dia(2024, 3, 1), Dia(2024, 3, 10), Dia(2024, 3, 11),
                                 Dia(2024, 3, 13), Dia(2024, 3, 17), Dia(2024, 3, 18), Dia(2024, 4, 2)})
        pontos << DiaNormal(data);
    pontos[2].atrasado = true;                                                  // 10/03 late
    pontos[4].atrasado = pontos[4].adiantado = true;                            // 13/03 late and early
    pontos[6].adiantado = true;                                                 // 18/03 early
    pontos << DiaNormal(Dia(2024, 3, 12), 8) << DiaNormal(Dia(2024, 3, 13), 8);  // another user
    return pontos;
}

QStringList DatasDe(const PreviaCapturada& previa) {
    QStringList datas;
    for (const QStringList& linha : previa.detalhes) datas << linha.first();
    return datas;
}

template <typename T>
T* Controle(QWidget& janela, const char* nome) {
    T* controle = janela.findChild<T*>(QString::fromLatin1(nome));
    if (!controle) qFatal("controle %s não encontrado", nome);
    return controle;
}

}  // namespace

class TesteFiltroRelatorio : public QObject {
    Q_OBJECT

private slots:
    void controles();
    void filtros_data();
    void filtros();
    void mesAtualDeImediato_data() { AdicionaMotores(); }
    void mesAtualDeImediato();
    void falhaNaoComeOProximoClique_data() { AdicionaMotores(); }
    void falhaNaoComeOProximoClique();
    void reabreComoNovo();

private:
    QTemporaryDir pasta_;
};

void TesteFiltroRelatorio::controles() {
    TfrmRelPontosPar janela;
    QCOMPARE(janela.windowTitle(), QStringLiteral("Relatório das Marcaçãos de Vozer"));
    QCOMPARE(janela.size(), QSize(348, 106));
    QCOMPARE(janela.minimumSize(), janela.maximumSize());
    struct Texto {
        QWidget* controle;
        QString texto;
        QString dica;
    };
    const Texto textos[] = {
        {janela.grpbFiltro, QStringLiteral(" Filtros "), {}},
        {janela.rbtnDia, QStringLiteral("Dia atual"), {}},
        {janela.rbtnSemana, QStringLiteral("Semana atual"), {}},
        {janela.rbtnMes, QStringLiteral("Mês atual"), {}},
        {janela.rbtnDe, QStringLiteral("De"), {}},
        {janela.eDe, {}, QStringLiteral("Colocar o Intervalo Dia inicial para a consulta")},
        {janela.Label2, QStringLiteral("até"), {}},
        {janela.eAte, {}, QStringLiteral("Colocar o Intervalo a Dia final para a consulta")},
        {janela.ckbAtrasado, QStringLiteral("Atrasado"), {}},
        {janela.ckbAdiantado, QStringLiteral("Adiantado"), {}},
        {janela.btnnLimpar, QStringLiteral("&Limpar"), QStringLiteral("Limpar Itens Selecionados")},
        {janela.bbtnVisualizar, QStringLiteral("&Visualizar"), QStringLiteral("Visualizar o Relatório")},
        {janela.btnSair, QStringLiteral("Sai&r"), QStringLiteral("Sair da Seleção")},
    };
    for (const Texto& t : textos) {
        QString texto = t.controle->property("text").toString();
        if (auto* grupo = qobject_cast<QGroupBox*>(t.controle)) texto = grupo->title();
        QCOMPARE(texto, t.texto);
        QCOMPARE(t.controle->toolTip(), t.dica);
    }
    QVERIFY(janela.rbtnMes->isChecked());
    QVERIFY(!janela.rbtnDia->isChecked() && !janela.rbtnSemana->isChecked() && !janela.rbtnDe->isChecked());
    QVERIFY(!janela.ckbAtrasado->isChecked() && !janela.ckbAdiantado->isChecked());
    QCOMPARE(janela.eDe->maxLength(), 10);
    QCOMPARE(janela.eAte->maxLength(), 10);
    QVERIFY(janela.eDe->isEnabled() && janela.eAte->isEnabled());
    // Three buttons stacked from the top in an 86-pixel panel on the right.
    QCOMPARE(janela.pnBotoes->geometry(), QRect(262, 0, 86, 106));
    // The style's icons, put on when the dialog is first polished (shown or drawn).
    janela.ensurePolished();
    const std::pair<QPushButton*, QStyle::StandardPixmap> icones[] = {{janela.btnnLimpar, QStyle::SP_DialogResetButton},
                                                                      {janela.bbtnVisualizar, QStyle::SP_FileDialogContentsView},
                                                                      {janela.btnSair, QStyle::SP_DialogCloseButton}};
    for (const auto& [botao, figura] : icones)
        QCOMPARE(botao->icon().pixmap(16).toImage(), janela.style()->standardIcon(figura).pixmap(16).toImage());
    QVERIFY(janela.btnnLimpar->y() < janela.bbtnVisualizar->y() && janela.bbtnVisualizar->y() < janela.btnSair->y());
    QVERIFY(janela.grpbFiltro->geometry().right() < janela.pnBotoes->x());
    janela.grpbFiltro->layout()->activate();
    for (QWidget* escolha : std::initializer_list<QWidget*>{janela.rbtnDia, janela.rbtnSemana, janela.rbtnMes, janela.rbtnDe,
                                                           janela.ckbAtrasado, janela.ckbAdiantado})
        QVERIFY2(escolha->width() >= escolha->sizeHint().width(), qPrintable(escolha->objectName() + QStringLiteral(" cortado: %1 < %2").arg(escolha->width()).arg(escolha->sizeHint().width())));
    // "&Limpar" changes nothing.
    janela.rbtnDe->setChecked(true);
    janela.eDe->setText(QStringLiteral("01/03/2024"));
    janela.ckbAtrasado->setChecked(true);
    QTest::mouseClick(janela.btnnLimpar, Qt::LeftButton);
    QVERIFY(janela.rbtnDe->isChecked() && janela.ckbAtrasado->isChecked());
    QCOMPARE(janela.eDe->text(), QStringLiteral("01/03/2024"));
    QVERIFY(janela.grab().save(PastaSaida() + QStringLiteral("/filtro-relatorio.png")));
}

void TesteFiltroRelatorio::filtros_data() {
    QTest::addColumn<QString>("escolha");
    QTest::addColumn<QString>("de");
    QTest::addColumn<QString>("ate");
    QTest::addColumn<bool>("atrasado");
    QTest::addColumn<bool>("adiantado");
    QTest::addColumn<QStringList>("datas");
    const QStringList marco{"01/03/2024", "10/03/2024", "11/03/2024", "13/03/2024", "17/03/2024", "18/03/2024"};
    const QStringList todas = QStringList{"29/02/2024"} + marco + QStringList{"02/04/2024"};
    QTest::newRow("dia atual") << "rbtnDia" << "" << "" << false << false << QStringList{"17/03/2024"};
    QTest::newRow("semana atual: segunda a domingo")
        << "rbtnSemana" << "" << "" << false << false << QStringList{"11/03/2024", "13/03/2024", "17/03/2024"};
    QTest::newRow("mês atual") << "rbtnMes" << "" << "" << false << false << marco;
    QTest::newRow("de sem datas: tudo do usuário") << "rbtnDe" << "" << "" << false << false << todas;
    QTest::newRow("de só com o início") << "rbtnDe" << "11/03/2024" << "" << false << false
                                         << QStringList{"11/03/2024", "13/03/2024", "17/03/2024", "18/03/2024", "02/04/2024"};
    QTest::newRow("de com intervalo") << "rbtnDe" << "01/03/2024" << "13/03/2024" << false << false
                                       << QStringList{"01/03/2024", "10/03/2024", "11/03/2024", "13/03/2024"};
    QTest::newRow("data inválida ignorada") << "rbtnDe" << "32/01/2024" << "01/03/2024" << false << false
                                             << QStringList{"29/02/2024", "01/03/2024"};
    QTest::newRow("datas só valem com De") << "rbtnMes" << "01/04/2024" << "30/04/2024" << false << false << marco;
    QTest::newRow("atrasado") << "rbtnMes" << "" << "" << true << false << QStringList{"10/03/2024", "13/03/2024"};
    QTest::newRow("atrasado e adiantado") << "rbtnDe" << "" << "" << true << true << QStringList{"13/03/2024"};
}

void TesteFiltroRelatorio::filtros() {
    QFETCH(QString, escolha);
    QFETCH(QString, de);
    QFETCH(QString, ate);
    QFETCH(bool, atrasado);
    QFETCH(bool, adiantado);
    QFETCH(QStringList, datas);
    BaseTeste base(MotorTeste::SQLite);
    RelatorioTeste relatorio(base, Dia(2024, 3, 17) + Hora(12, 0));
    relatorio.Insere(PontosDeTeste());
    MensagensRoteiro mensagens;
    CapturaPrevia captura(pasta_.path());
    TfrmRelPontosPar janela;
    Controle<QRadioButton>(janela, qPrintable(escolha))->setChecked(true);
    QTest::keyClicks(janela.eDe, de);
    QTest::keyClicks(janela.eAte, ate);
    janela.ckbAtrasado->setChecked(atrasado);
    janela.ckbAdiantado->setChecked(adiantado);

    QTest::mouseClick(janela.bbtnVisualizar, Qt::LeftButton);

    QCOMPARE(mensagens.textos(), QStringList());
    QCOMPARE(captura.previas.size(), 1);
    QCOMPARE(DatasDe(captura.previas[0]), datas);
    QCOMPARE(RelPontosPar.CodUsuario, CodigoUsuario);
    QCOMPARE(RelPontosPar.DataDe, de);
    QCOMPARE(RelPontosPar.DataAte, ate);
    QVERIFY(!janela.Ocupado);
}

// The real entry point: open, "&Visualizar" at once, "Sai&r".
void TesteFiltroRelatorio::mesAtualDeImediato() {
    BASE_TESTE(base);
    RelatorioTeste relatorio(base, Dia(2024, 3, 17) + Hora(12, 0));
    relatorio.Insere(PontosDeTeste());
    CapturaPrevia captura(pasta_.path());
    bool aberto = false;
    QTimer::singleShot(0, [&] {
        aberto = frmRelPontosPar && frmRelPontosPar->isVisible() && frmRelPontosPar->isModal();
        QTest::mouseClick(frmRelPontosPar->bbtnVisualizar, Qt::LeftButton);
        QTest::mouseClick(frmRelPontosPar->btnSair, Qt::LeftButton);
    });

    MostraParametrosRelatorio();

    QVERIFY(aberto);
    QVERIFY(!frmRelPontosPar);
    QCOMPARE(captura.previas.size(), 1);
    QCOMPARE(DatasDe(captura.previas[0]),
             QStringList({"01/03/2024", "10/03/2024", "11/03/2024", "13/03/2024", "17/03/2024", "18/03/2024"}));
    QVERIFY(RelPontosPar.Mes && !RelPontosPar.Periodo);
}

// A failed preview shows its box; the busy flag is cleared, so the next click previews.
void TesteFiltroRelatorio::falhaNaoComeOProximoClique() {
    BASE_TESTE(base);
    RelatorioTeste relatorio(base, Dia(2024, 3, 17) + Hora(12, 0));
    relatorio.Insere(PontosDeTeste());
    MensagensRoteiro mensagens;
    CapturaPrevia captura(pasta_.path());
    TfrmRelPontosPar janela;
    base.executa(QStringLiteral("ALTER TABLE PONTOS RENAME TO PONTOS_FORA"));

    QTest::mouseClick(janela.bbtnVisualizar, Qt::LeftButton);

    QCOMPARE(mensagens.mostradas.size(), 1);
    QCOMPARE(mensagens.mostradas[0].tipo, MensagemMostrada::Erro);
    QVERIFY2(mensagens.mostradas[0].texto.startsWith(QStringLiteral("Erro ao Visualizar o Relatório.\r\nErro:")),
             qPrintable(mensagens.mostradas[0].texto));
    QVERIFY(mensagens.mostradas[0].texto.contains(QStringLiteral("PONTOS"), Qt::CaseInsensitive));
    QVERIFY(captura.previas.isEmpty());
    QVERIFY(!janela.Ocupado);
    QVERIFY(!frmRelPontos);  // a failed report frees its window as well
    base.executa(QStringLiteral("ALTER TABLE PONTOS_FORA RENAME TO PONTOS"));

    QTest::mouseClick(janela.bbtnVisualizar, Qt::LeftButton);

    QCOMPARE(mensagens.mostradas.size(), 1);
    QCOMPARE(captura.previas.size(), 1);
    QCOMPARE(captura.previas[0].detalhes.size(), 6);
    QVERIFY(!frmRelPontos);
}

// Closing without a preview leaves the filter alone; the next opening starts afresh.
void TesteFiltroRelatorio::reabreComoNovo() {
    BaseTeste base(MotorTeste::SQLite);
    RelatorioTeste relatorio(base, Dia(2024, 3, 17) + Hora(12, 0));
    RelPontosPar.CodUsuario = 123;
    TfrmRelPontosPar* primeira = nullptr;
    QString ateDigitado;
    QTimer::singleShot(0, [&] {
        primeira = frmRelPontosPar;
        frmRelPontosPar->rbtnDe->setChecked(true);
        QTest::keyClicks(frmRelPontosPar->eDe, QStringLiteral("01/03/2024"));
        QTest::keyClicks(frmRelPontosPar->eAte, QStringLiteral("31/03/2024 e mais"));
        frmRelPontosPar->ckbAtrasado->setChecked(true);
        frmRelPontosPar->ckbAdiantado->setChecked(true);
        ateDigitado = frmRelPontosPar->eAte->text();
        QTest::mouseClick(frmRelPontosPar->btnSair, Qt::LeftButton);
    });
    MostraParametrosRelatorio();
    QVERIFY(primeira);
    QCOMPARE(ateDigitado, QStringLiteral("31/03/2024"));
    QCOMPARE(RelPontosPar.CodUsuario, 123);

    bool novo = false;
    QTimer::singleShot(0, [&] {
        TfrmRelPontosPar& janela = *frmRelPontosPar;
        novo = janela.rbtnMes->isChecked() && !janela.rbtnDe->isChecked() && janela.eDe->text().isEmpty() &&
               janela.eAte->text().isEmpty() && !janela.ckbAtrasado->isChecked() && !janela.ckbAdiantado->isChecked() &&
               !janela.Ocupado;
        janela.reject();
    });
    MostraParametrosRelatorio();
    QVERIFY(novo);
}

QTEST_MAIN(TesteFiltroRelatorio)
#include "tst_filtro_relatorio.moc"
