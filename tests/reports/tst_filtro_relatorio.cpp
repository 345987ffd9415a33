// The report filter dialog: its controls, the rows each choice previews, the failure box,
// and a fresh dialog at every opening.

#include "ControlesDaJanela.h"
#include "MensagensRoteiro.h"
#include "RelatorioTeste.h"
#include "attendance/uPontos.h"
#include "windows/frRelPontos.h"
#include "windows/frRelPontosPar.h"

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
    // The tests below pick rows by position, so the order of these dates matters: index 2 is
    // 10/03, 4 is 13/03 and 6 is 18/03. The dates sit on both sides of each limit: 29/02 and 02/04
    // just outside March, and Sunday 10/03 and Monday 18/03 just outside the week of 11/03 to
    // 17/03.
    QList<PontoTeste> pontos;
    for (const TDateTime data : {Dia(2024, 2, 29), Dia(2024, 3, 1), Dia(2024, 3, 10), Dia(2024, 3, 11),
                                 Dia(2024, 3, 13), Dia(2024, 3, 17), Dia(2024, 3, 18), Dia(2024, 4, 2)})
        pontos << DiaNormal(data);
    pontos[2].atrasado = true;                                                  // 10/03 late
    pontos[4].atrasado = pontos[4].adiantado = true;                            // 13/03 late and early
    pontos[6].adiantado = true;                                                 // 18/03 early
    // A filter that forgot the user would show here in two ways: 12/03 would appear as a date user
    // 7 has no row for, and 13/03 would appear twice.
    pontos << DiaNormal(Dia(2024, 3, 12), 8) << DiaNormal(Dia(2024, 3, 13), 8);  // another user
    return pontos;
}

// Reduces a captured preview to the first cell of each detail line, its date, in printed order.
// Comparing the result with a list therefore checks which rows came, their order and that none
// repeats. A detail line must have at least one cell.
QStringList DatasDe(const PreviaCapturada& previa) {
    QStringList datas;
    for (const QStringList& linha : previa.detalhes) datas << linha.first();
    return datas;
}

// Typed handles to the dialog's widgets, built from a dialog that already exists. The widgets
// belong to that dialog, so an instance must not be used after the dialog is gone.
class ControlesFiltro : public ControlesDe {
public:
    using ControlesDe::ControlesDe;
    CONTROLE(QGroupBox, grpbFiltro);
    CONTROLE(QRadioButton, rbtnDia);
    CONTROLE(QRadioButton, rbtnSemana);
    CONTROLE(QRadioButton, rbtnMes);
    CONTROLE(QRadioButton, rbtnDe);
    CONTROLE(QLineEdit, eDe);
    CONTROLE(QLabel, Label2);
    CONTROLE(QLineEdit, eAte);
    CONTROLE(QCheckBox, ckbAtrasado);
    CONTROLE(QCheckBox, ckbAdiantado);
    CONTROLE(QFrame, pnBotoes);
    CONTROLE(QPushButton, btnnLimpar);
    CONTROLE(QPushButton, bbtnVisualizar);
    CONTROLE(QPushButton, btnSair);
};

}  // namespace

// Two ways into the dialog are used. controles, filtros and falhaNaoComeOProximoClique build it
// directly, the last two filling its Dados themselves; mesAtualDeImediato and reabreComoNovo go
// through MostraParametrosRelatorio and reach the window by the global frmRelPontosPar while the
// call is blocked.
class TesteFiltroRelatorio : public QObject {
    Q_OBJECT

private slots:
    void controles();
    void filtros_data();
    void filtros();
    // Qt Test runs the function named after a test plus _data first, then the test once for each
    // row it added. This test and the failure test share their rows through AdicionaMotores.
    void mesAtualDeImediato_data() { AdicionaMotores(); }
    void mesAtualDeImediato();
    void falhaNaoComeOProximoClique_data() { AdicionaMotores(); }
    void falhaNaoComeOProximoClique();
    void reabreComoNovo();

private:
    // One temporary folder for the whole class, handed to every CapturaPrevia and removed together
    // with the test object.
    QTemporaryDir pasta_;
};

void TesteFiltroRelatorio::controles() {
    TfrmRelPontosPar janela;
    const ControlesFiltro c(janela);
    QCOMPARE(janela.windowTitle(), QStringLiteral("Relatório das Marcaçãos de Vozer"));
    QCOMPARE(janela.size(), QSize(348, 106));
    // Equal minimum and maximum sizes are what make the dialog impossible to resize.
    QCOMPARE(janela.minimumSize(), janela.maximumSize());
    struct Texto {
        QWidget* controle;
        QString texto;
        QString dica;
    };
    const Texto textos[] = {
        {c.grpbFiltro, QStringLiteral(" Filtros "), {}},
        {c.rbtnDia, QStringLiteral("Dia atual"), {}},
        {c.rbtnSemana, QStringLiteral("Semana atual"), {}},
        {c.rbtnMes, QStringLiteral("Mês atual"), {}},
        {c.rbtnDe, QStringLiteral("De"), {}},
        {c.eDe, {}, QStringLiteral("Colocar o Intervalo Dia inicial para a consulta")},
        {c.Label2, QStringLiteral("até"), {}},
        {c.eAte, {}, QStringLiteral("Colocar o Intervalo a Dia final para a consulta")},
        {c.ckbAtrasado, QStringLiteral("Atrasado"), {}},
        {c.ckbAdiantado, QStringLiteral("Adiantado"), {}},
        {c.btnnLimpar, QStringLiteral("&Limpar"), QStringLiteral("Limpar Itens Selecionados")},
        {c.bbtnVisualizar, QStringLiteral("&Visualizar"), QStringLiteral("Visualizar o Relatório")},
        {c.btnSair, QStringLiteral("Sai&r"), QStringLiteral("Sair da Seleção")},
    };
    for (const Texto& t : textos) {
        // The generic "text" property lets one loop read buttons, labels and line edits alike. A
        // group box has no such property and would give an empty string, so its title is read
        // instead.
        QString texto = t.controle->property("text").toString();
        if (auto* grupo = qobject_cast<QGroupBox*>(t.controle)) texto = grupo->title();
        QCOMPARE(texto, t.texto);
        QCOMPARE(t.controle->toolTip(), t.dica);
    }
    QVERIFY(c.rbtnMes->isChecked());
    QVERIFY(!c.rbtnDia->isChecked() && !c.rbtnSemana->isChecked() && !c.rbtnDe->isChecked());
    QVERIFY(!c.ckbAtrasado->isChecked() && !c.ckbAdiantado->isChecked());
    QCOMPARE(c.eDe->maxLength(), 10);
    QCOMPARE(c.eAte->maxLength(), 10);
    // The date fields accept typing even while "Mês atual" is chosen; the row "datas só valem com
    // De" in filtros_data checks that they then have no effect.
    QVERIFY(c.eDe->isEnabled() && c.eAte->isEnabled());
    // Three buttons stacked from the top in an 86-pixel panel on the right.
    QCOMPARE(c.pnBotoes->geometry(), QRect(262, 0, 86, 106));
    // The style's icons, put on when the dialog is first polished (shown or drawn).
    janela.ensurePolished();
    // Icons cannot be compared directly, so both sides are rendered at 16 pixels and compared as
    // images.
    const std::pair<QPushButton*, QStyle::StandardPixmap> icones[] = {{c.btnnLimpar, QStyle::SP_DialogResetButton},
                                                                      {c.bbtnVisualizar, QStyle::SP_FileDialogContentsView},
                                                                      {c.btnSair, QStyle::SP_DialogCloseButton}};
    for (const auto& [botao, figura] : icones)
        QCOMPARE(botao->icon().pixmap(16).toImage(), janela.style()->standardIcon(figura).pixmap(16).toImage());
    QVERIFY(c.btnnLimpar->y() < c.bbtnVisualizar->y() && c.bbtnVisualizar->y() < c.btnSair->y());
    QVERIFY(c.grpbFiltro->geometry().right() < c.pnBotoes->x());
    // The dialog has not been shown, and a layout places its widgets lazily. Without this call the
    // widths read below could still be those from before the layout ran.
    c.grpbFiltro->layout()->activate();
    // A widget narrower than its size hint would cut its caption, so each choice must be at least
    // as wide as its hint; the failure message gives both widths.
    for (QWidget* escolha : std::initializer_list<QWidget*>{c.rbtnDia, c.rbtnSemana, c.rbtnMes, c.rbtnDe,
                                                           c.ckbAtrasado, c.ckbAdiantado})
        QVERIFY2(escolha->width() >= escolha->sizeHint().width(), qPrintable(escolha->objectName() + QStringLiteral(" cortado: %1 < %2").arg(escolha->width()).arg(escolha->sizeHint().width())));
    // "&Limpar" changes nothing.
    c.rbtnDe->setChecked(true);
    c.eDe->setText(QStringLiteral("01/03/2024"));
    c.ckbAtrasado->setChecked(true);
    QTest::mouseClick(c.btnnLimpar, Qt::LeftButton);
    QVERIFY(c.rbtnDe->isChecked() && c.ckbAtrasado->isChecked());
    QCOMPARE(c.eDe->text(), QStringLiteral("01/03/2024"));
    QVERIFY(janela.grab().save(PastaSaida() + QStringLiteral("/filtro-relatorio.png")));
}

// Each row gives the radio button by object name, the texts typed in the two date fields, the two
// check boxes, and the dates the preview must list in order.
void TesteFiltroRelatorio::filtros_data() {
    QTest::addColumn<QString>("escolha");
    QTest::addColumn<QString>("de");
    QTest::addColumn<QString>("ate");
    QTest::addColumn<bool>("atrasado");
    QTest::addColumn<bool>("adiantado");
    QTest::addColumn<QStringList>("datas");
    // All of user 7's rows in March, including 18/03, which lies after "today": the current month
    // means the whole calendar month, not the month so far.
    const QStringList marco{"01/03/2024", "10/03/2024", "11/03/2024", "13/03/2024", "17/03/2024", "18/03/2024"};
    const QStringList todas = QStringList{"29/02/2024"} + marco + QStringList{"02/04/2024"};
    QTest::newRow("dia atual") << "rbtnDia" << "" << "" << false << false << QStringList{"17/03/2024"};
    // The 17th is a Sunday and closes its week, so the week starts on Monday 11/03. Were Sunday
    // the first day, 11/03 and 13/03 would be missing and 18/03 would come in.
    QTest::newRow("semana atual: segunda a domingo")
        << "rbtnSemana" << "" << "" << false << false << QStringList{"11/03/2024", "13/03/2024", "17/03/2024"};
    QTest::newRow("mês atual") << "rbtnMes" << "" << "" << false << false << marco;
    QTest::newRow("de sem datas: tudo do usuário") << "rbtnDe" << "" << "" << false << false << todas;
    QTest::newRow("de só com o início") << "rbtnDe" << "11/03/2024" << "" << false << false
                                         << QStringList{"11/03/2024", "13/03/2024", "17/03/2024", "18/03/2024", "02/04/2024"};
    QTest::newRow("de com intervalo") << "rbtnDe" << "01/03/2024" << "13/03/2024" << false << false
                                       << QStringList{"01/03/2024", "10/03/2024", "11/03/2024", "13/03/2024"};
    // There is no 32 January, so the start limit is dropped and no box appears, while the valid
    // end still counts: everything up to 01/03 is left, which is 29/02 and 01/03.
    QTest::newRow("data inválida ignorada") << "rbtnDe" << "32/01/2024" << "01/03/2024" << false << false
                                             << QStringList{"29/02/2024", "01/03/2024"};
    // Were the April dates applied, the list would be 02/04 alone or empty; the expected list is
    // the plain March one.
    QTest::newRow("datas só valem com De") << "rbtnMes" << "01/04/2024" << "30/04/2024" << false << false << marco;
    QTest::newRow("atrasado") << "rbtnMes" << "" << "" << true << false << QStringList{"10/03/2024", "13/03/2024"};
    // The two boxes narrow the list together: 10/03 is only late and 18/03 only early, so the one
    // row with both flags, 13/03, remains.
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
    // Noon of 17 March is the moment the current day, week and month are worked out from, so the
    // expected lists do not depend on the day the test runs.
    RelatorioTeste relatorio(base, Dia(2024, 3, 17) + Hora(12, 0));
    relatorio.Insere(PontosDeTeste());
    MensagensRoteiro mensagens;
    CapturaPrevia captura(pasta_.path());
    TfrmRelPontosPar janela;
    // MostraParametrosRelatorio is not used here, so the test must supply the dialog's data itself
    // before the click that needs it.
    janela.Dados.emplace(relatorio.dados());
    const ControlesFiltro c(janela);
    // The row carries the object name, so the button is looked up by it. Checking it unchecks "Mês
    // atual", the choice the dialog opens with.
    ControleDaJanela<QRadioButton>(janela, qPrintable(escolha))->setChecked(true);
    // The dates are typed as key presses rather than set, so they pass through the field's own
    // input limits as a user's typing would.
    QTest::keyClicks(c.eDe, de);
    QTest::keyClicks(c.eAte, ate);
    c.ckbAtrasado->setChecked(atrasado);
    c.ckbAdiantado->setChecked(adiantado);

    QTest::mouseClick(c.bbtnVisualizar, Qt::LeftButton);

    // No box may appear in any row, the one with the impossible date included.
    QCOMPARE(mensagens.textos(), QStringList());
    QCOMPARE(captura.previas.size(), 1);
    QCOMPARE(DatasDe(captura.previas[0]), datas);
    QCOMPARE(relatorio.filtro.CodUsuario, CodigoUsuario);
    // The filter receives the typed text as it stands, even where the date does not count: the row
    // with 32/01/2024 still expects that text here, and so does the "Mês atual" row with its April
    // dates.
    QCOMPARE(relatorio.filtro.DataDe, de);
    QCOMPARE(relatorio.filtro.DataAte, ate);
    QVERIFY(!janela.Ocupado);
}

// The real entry point: open, "&Visualizar" at once, "Sai&r".
void TesteFiltroRelatorio::mesAtualDeImediato() {
    BASE_TESTE(base);
    RelatorioTeste relatorio(base, Dia(2024, 3, 17) + Hora(12, 0));
    relatorio.Insere(PontosDeTeste());
    CapturaPrevia captura(pasta_.path());
    bool aberto = false;
    // MostraParametrosRelatorio does not return until the dialog closes, so the clicks are queued
    // first and run inside its event loop. The last one must close the dialog, or the test would
    // hang.
    QTimer::singleShot(0, [&] {
        // Only recorded here and verified after the call returns, because a QVERIFY failing inside
        // the lambda would leave just the lambda, before the dialog is closed.
        aberto = frmRelPontosPar && frmRelPontosPar->isVisible() && frmRelPontosPar->isModal();
        const ControlesFiltro c(*frmRelPontosPar);
        QTest::mouseClick(c.bbtnVisualizar, Qt::LeftButton);
        QTest::mouseClick(c.btnSair, Qt::LeftButton);
    });

    MostraParametrosRelatorio(relatorio.dados());

    QVERIFY(aberto);
    // The global pointer must be null again once the dialog has closed.
    QVERIFY(!frmRelPontosPar);
    QCOMPARE(captura.previas.size(), 1);
    QCOMPARE(DatasDe(captura.previas[0]),
             QStringList({"01/03/2024", "10/03/2024", "11/03/2024", "13/03/2024", "17/03/2024", "18/03/2024"}));
    QVERIFY(relatorio.filtro.Mes && !relatorio.filtro.Periodo);
}

// A failed preview shows its box; the busy flag is cleared, so the next click previews.
void TesteFiltroRelatorio::falhaNaoComeOProximoClique() {
    BASE_TESTE(base);
    RelatorioTeste relatorio(base, Dia(2024, 3, 17) + Hora(12, 0));
    relatorio.Insere(PontosDeTeste());
    MensagensRoteiro mensagens;
    CapturaPrevia captura(pasta_.path());
    TfrmRelPontosPar janela;
    janela.Dados.emplace(relatorio.dados());
    const ControlesFiltro c(janela);
    // With its table renamed the report's query must fail; the box shown is then expected to name
    // PONTOS. The rename is undone before the second click.
    base.executa(QStringLiteral("ALTER TABLE PONTOS RENAME TO PONTOS_FORA"));

    QTest::mouseClick(c.bbtnVisualizar, Qt::LeftButton);

    QCOMPARE(mensagens.mostradas.size(), 1);
    QCOMPARE(mensagens.mostradas[0].tipo, MensagemMostrada::Erro);
    QVERIFY2(mensagens.mostradas[0].texto.startsWith(QStringLiteral("Erro ao Visualizar o Relatório.\r\nErro:")),
             qPrintable(mensagens.mostradas[0].texto));
    QVERIFY(mensagens.mostradas[0].texto.contains(QStringLiteral("PONTOS"), Qt::CaseInsensitive));
    QVERIFY(captura.previas.isEmpty());
    QVERIFY(!janela.Ocupado);
    QVERIFY(!frmRelPontos);  // a failed report frees its window as well
    base.executa(QStringLiteral("ALTER TABLE PONTOS_FORA RENAME TO PONTOS"));

    QTest::mouseClick(c.bbtnVisualizar, Qt::LeftButton);

    // Still one box, the one from the first click, so the second click succeeded silently.
    QCOMPARE(mensagens.mostradas.size(), 1);
    QCOMPARE(captura.previas.size(), 1);
    // The dialog is on its default month, and user 7 has six rows in March.
    QCOMPARE(captura.previas[0].detalhes.size(), 6);
    QVERIFY(!frmRelPontos);
}

// Closing without a preview leaves the filter alone; the next opening starts afresh.
void TesteFiltroRelatorio::reabreComoNovo() {
    BaseTeste base(MotorTeste::SQLite);
    RelatorioTeste relatorio(base, Dia(2024, 3, 17) + Hora(12, 0));
    // A code other than CodigoUsuario, which a preview would write here, so finding 123 afterwards
    // proves the filter was not touched.
    relatorio.filtro.CodUsuario = 123;
    TfrmRelPontosPar* primeira = nullptr;
    QString ateDigitado;
    QTimer::singleShot(0, [&] {
        // Kept only to show that the dialog existed. It dangles once the call returns, so it may
        // be tested for null but not dereferenced.
        primeira = frmRelPontosPar;
        const ControlesFiltro c(*frmRelPontosPar);
        c.rbtnDe->setChecked(true);
        QTest::keyClicks(c.eDe, QStringLiteral("01/03/2024"));
        // The field holds ten characters, so typing stops at "31/03/2024" and " e mais" is lost.
        // The text is copied out below because the field does not outlive the dialog.
        QTest::keyClicks(c.eAte, QStringLiteral("31/03/2024 e mais"));
        c.ckbAtrasado->setChecked(true);
        c.ckbAdiantado->setChecked(true);
        ateDigitado = c.eAte->text();
        QTest::mouseClick(c.btnSair, Qt::LeftButton);
    });
    MostraParametrosRelatorio(relatorio.dados());
    QVERIFY(primeira);
    QCOMPARE(ateDigitado, QStringLiteral("31/03/2024"));
    QCOMPARE(relatorio.filtro.CodUsuario, 123);

    bool novo = false;
    QTimer::singleShot(0, [&] {
        TfrmRelPontosPar& janela = *frmRelPontosPar;
        const ControlesFiltro c(janela);
        // Every control changed in the first opening is checked against its initial state, so a
        // dialog kept and shown again would fail here.
        novo = c.rbtnMes->isChecked() && !c.rbtnDe->isChecked() && c.eDe->text().isEmpty() &&
               c.eAte->text().isEmpty() && !c.ckbAtrasado->isChecked() && !c.ckbAdiantado->isChecked() &&
               !janela.Ocupado;
        // Ends the blocked call without a click on any button.
        janela.reject();
    });
    MostraParametrosRelatorio(relatorio.dados());
    QVERIFY(novo);
}

QTEST_MAIN(TesteFiltroRelatorio)
#include "tst_filtro_relatorio.moc"
