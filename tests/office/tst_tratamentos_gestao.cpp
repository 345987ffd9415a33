// The treatments of the punches from the office's "Mês" tab, on both back ends: each
// dialog records its treatment in the signed-in user's name, suggested from the day and
// the mark selected; a refusal shows the record's own words and records nothing; the
// treated days show an included mark as "(I)", a disregarded one struck out, and the day's
// figures as the treatment makes them; the tab shows the panel for one employee only, and
// an employee included meanwhile once the tab is opened again; the
// accessible names.

#include "CenarioPonto.h"
#include "ControlesDaJanela.h"
#include "EmpregadorTeste.h"
#include "NomesAcessiveis.h"
#include "attendance/ApuracaoDoMes.h"
#include "office/AbaMes.h"
#include "office/DialogoTratamento.h"
#include "office/JanelaGestao.h"
#include "office/PainelTratamentos.h"
#include "record/CadastroDoRegistro.h"
#include "record/RegistroDeTratamento.h"
#include "record/RepositorioTratamentos.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

// The rows of each data table name a panel button, a day, a mark and the dialog fields to fill,
// and one test body runs them against a fresh scenario that Prepara has seeded. The body selects
// the day with Escolhe, Trata drives the dialog from a queued timer, and the checks then read both
// the recorded treatments and the panel's two tables. Prepara leaves exactly two treatments, so a
// success makes three and a refusal keeps two. Other tests place the same panel in the month tab
// and the office window, and check accessible names. The metatype lets a Tratamento travel as a
// data column.
Q_DECLARE_METATYPE(Tratamento)

namespace {

constexpr int Gestora = 1, Ana = 7;
// Must agree with the name and code Prepara gives the manager: the panel receives just the code 1,
// and the treatments it records are compared with this text.
const QString Responsavel = QStringLiteral("Maria Gestora (1)");
// Both ends count: 31 days, which with the total row give the 32 rows the tests expect in the days
// table.
const PeriodoMes Marco{QDate(2026, 3, 1), QDate(2026, 3, 31)};

QDate Dia(int dia) { return QDate(2026, 3, dia); }
QDateTime Em(int dia, int hora, int minuto) { return QDateTime(Dia(dia), QTime(hora, minuto)); }

// The journal's NSR of Ana's punch at that moment.
qint64 NsrDaBatida(TDatabase& banco, const QDateTime& momento) {
    // The period is the single day and the employee is Ana, so front() is her entry; the call
    // needs her to be registered already.
    const MesApurado dia = ApuraMes(banco, momento.date(), momento.date(), Ana);
    // Searches the marks made, and is also called after a mark has been disregarded, so it counts
    // on feitas still holding such a mark. Moments must be equal to the minute and second, which
    // the seeded punches are.
    for (const MarcacaoFeita& f : dia.empregados.front().feitas)
        if (f.momento == momento) return f.nsr;
    // 0 stands for no mark found; a caller that puts it in an expected treatment or message would
    // then fail its comparison.
    return 0;
}

// Maria signs in to the office. Ana, on the commercial shift, punched in March 2026: on
// the 2nd she forgot the last exit, on the 3rd she punched twice at 08:00 and 08:02, on
// the 4th she was away with a medical certificate, on the 5th she marked no break, on the
// 6th her 12:00 is disregarded (treatment 1); the 9th has an entry included (treatment 2).
void Prepara(CenarioPonto& cenario) {
    // This is the recording time gravaPeloDialogo later reads in the period's list, 31/03/2026
    // 18:00:00; changing one means changing the other.
    cenario.relogio.Define(EncodeDate(2026, 3, 31) + HM(18, 0));
    AdicionaTurnoComercial(cenario.conexao());
    AdicionaUsuario(cenario.conexao(), Funcionario(Gestora, std::nullopt, QStringLiteral("Maria Gestora")));
    AdicionaUsuario(cenario.conexao(), Funcionario(Ana, 1, QStringLiteral("Ana Paula")));
    DefineEmpregador(cenario.conexao(), PadariaDeTeste());
    cenario.carrega();
    // The 4th and the 9th are left out on purpose: the absence cases need a day without marks, and
    // the 9th must hold nothing but its included mark.
    const QList<std::pair<int, QList<TDateTime>>> dias = {
        {2, {HM(8, 0), HM(12, 0), HM(14, 0)}},
        {3, {HM(8, 0), HM(8, 2), HM(12, 0), HM(14, 0), HM(18, 0)}},
        {5, {HM(8, 0), HM(17, 0)}},
        {6, {HM(8, 0), HM(12, 0), HM(14, 0), HM(18, 0)}},
    };
    // A failed QVERIFY returns from Prepara alone, not from the test that called it. That is why
    // the callers look at currentTestFailed() right after Prepara.
    for (const auto& [dia, horas] : dias)
        for (int m = 0; m < horas.size(); ++m) QVERIFY(cenario.bate(Ana, m, EncodeDate(2026, 3, dia), horas[m]));
    // A disregard points at its mark by NSR, so the punches above have to be recorded before the
    // number can be looked up.
    Tratamento desconsidera{.tipo = TipoTratamento::Desconsideracao, .nsr = NsrDaBatida(cenario.base.banco(), Em(6, 12, 0)),
                            .motivo = QStringLiteral("Almoço em dobro"), .responsavel = Responsavel};
    Tratamento inclui{.tipo = TipoTratamento::Inclusao, .codUsuario = Ana, .momento = Em(9, 8, 0),
                      .motivo = QStringLiteral("Crachá esquecido"), .responsavel = Responsavel};
    // The order fixes the numbers the tests quote: the disregard is treatment 1, named in a
    // refusal, and the inclusion is treatment 2, the one the cancellation case expects in
    // cancelado.
    RegistraTratamento(cenario.conexao(), desconsidera);
    RegistraTratamento(cenario.conexao(), inclui);
}

QTableWidget* Dias(const QWidget& painel) { return ControleDaJanela<QTableWidget>(painel, "tbDias"); }

// Finds a column by its header, so the tests do not depend on column positions; -1 when no header
// has that title.
int Coluna(const QTableWidget& tabela, const QString& titulo) {
    for (int c = 0; c < tabela.columnCount(); ++c)
        if (tabela.horizontalHeaderItem(c)->text() == titulo) return c;
    return -1;
}

// The date is read from the data role of the first cell, not from its text. The loop also passes
// over the total row, so column 0 needs an item there too.
int LinhaDoDia(const QTableWidget& tabela, const QDate& dia) {
    for (int l = 0; l < tabela.rowCount(); ++l)
        if (tabela.item(l, 0)->data(PainelTratamentos::PapelData).toDate() == dia) return l;
    return -1;
}

// Null when the day or the title is not found, since QTableWidget returns no item for row or
// column -1; diasTratados checks for that before reading the cell.
QTableWidgetItem* Celula(const QTableWidget& tabela, const QDate& dia, const QString& titulo) {
    return tabela.item(LinhaDoDia(tabela, dia), Coluna(tabela, titulo));
}

// Selects the day's row and, when given, the cell of its mark at that hour.
void Escolhe(QTableWidget& tabela, const QDate& dia, const QTime& batida) {
    const int linha = LinhaDoDia(tabela, dia);
    // Column 0 remains the choice when batida is invalid, as with the QTime() of most rows, and
    // also when no cell holds a mark at that hour.
    int coluna = 0;
    for (int c = 0; batida.isValid() && c < tabela.columnCount(); ++c)
        if (tabela.item(linha, c)->data(PainelTratamentos::PapelMomento).toDateTime() == QDateTime(dia, batida)) coluna = c;
    tabela.setCurrentCell(linha, coluna);
}

// Each field of the dialog named in campos given its value.
void Preenche(QWidget& dialogo, const QVariantMap& campos) {
    for (auto it = campos.cbegin(); it != campos.cend(); ++it) {
        // Values are set in the key order of QVariantMap, not in the order written in the row:
        // edFim comes before edInicio, and cbAusencia before spMinutos.
        QWidget* campo = ControleDaJanela<QWidget>(dialogo, qPrintable(it.key()));
        // QDateEdit derives from QDateTimeEdit, so it must be tried first; otherwise the next
        // branch would take it. A field of a type not listed here is left as it is, without a
        // failure.
        if (auto* data = qobject_cast<QDateEdit*>(campo)) data->setDate(it.value().toDate());
        else if (auto* momento = qobject_cast<QDateTimeEdit*>(campo)) momento->setDateTime(it.value().toDateTime());
        else if (auto* lista = qobject_cast<QComboBox*>(campo)) lista->setCurrentIndex(it.value().toInt());
        else if (auto* numero = qobject_cast<QSpinBox*>(campo)) numero->setValue(it.value().toInt());
        else if (auto* texto = qobject_cast<QLineEdit*>(campo)) texto->setText(it.value().toString());
    }
}

// The defaults are what a test sees when no dialog was found: an empty title and not left open.
// The title check in gravaPeloDialogo and the open check in recusas therefore also prove that a
// dialog appeared.
struct DialogoUsado {
    QString titulo;
    bool ficouAberto = false;
};

// Presses the panel's button, fills its dialog and presses Gravar; a dialog left open (a
// refusal) is closed.
DialogoUsado Trata(PainelTratamentos& painel, const QString& botao, const QVariantMap& campos) {
    // Filled from the timer below and returned after the click, so Trata relies on click() not
    // returning until the dialog has closed.
    DialogoUsado usado;
    // Queued before the click because click() is busy while the dialog is open: the timer fires
    // inside the dialog's own event loop and does there what the user would do.
    QTimer::singleShot(0, &painel, [&] {
        auto* dialogo = painel.findChild<DialogoTratamento*>();
        if (!dialogo) return;
        usado.titulo = dialogo->windowTitle();
        Preenche(*dialogo, campos);
        ControleDaJanela<QPushButton>(*dialogo, "btnGravar")->click();
        // Visibility tells the outcome: a dialog that recorded its treatment has closed itself,
        // while a refused one is still on screen.
        usado.ficouAberto = dialogo->isVisible();
        // Without this a refused dialog would keep its event loop running, and the click that
        // opened it would not return.
        if (usado.ficouAberto) dialogo->reject();
    });
    ControleDaJanela<QPushButton>(painel, qPrintable(botao))->click();
    return usado;
}

// The tests count on this giving the treatments of the whole record in order of recording, so that
// last() is the one just made.
QList<Tratamento> Gravados(Conexao& conexao) { return RepositorioTratamentos(conexao).Lista(0, std::nullopt, std::nullopt); }

// What a treatment holds, but for its number and when it was recorded.
QString Campos(const Tratamento& t) {
    // Joined into one text so that a failed comparison prints both treatments in full. Dates that
    // are not set become empty text. A field added to Tratamento goes unchecked here until it is
    // added to this list.
    return QStringList{QString::number(static_cast<int>(t.tipo)), QString::number(t.codUsuario), t.data.toString(Qt::ISODate),
                       t.momento.toString(Qt::ISODate), t.fim.toString(Qt::ISODate),
                       QString(QLatin1Char(static_cast<char>(t.sentido))), QString::number(t.nsr),
                       QString::number(static_cast<int>(t.ausencia)), QString::number(t.minutos), QString::number(t.cancelado),
                       t.motivo, t.responsavel}
        .join(QStringLiteral(" | "));
}

// Sets the columns shared by the three tables in a fixed order. LinhaMotor begins a row for the
// engine, and the row then streams botao, dia, batida and campos, followed by the columns its own
// table adds afterwards.
void ColunasDoCaso() {
    AdicionaColunaMotor();
    QTest::addColumn<QString>("botao");
    QTest::addColumn<QDate>("dia");
    QTest::addColumn<QTime>("batida");  // the mark selected in the day's row
    QTest::addColumn<QVariantMap>("campos");
}

}  // namespace

// Qt Test pairs each slot with the _data slot of the same name and runs it once per row. The tests
// that differ just by engine fill their table with AdicionaMotores; the others multiply their
// cases by the engines in Motores().
class TstTratamentosGestao : public QObject {
    Q_OBJECT
private slots:
    void gravaPeloDialogo_data();
    void gravaPeloDialogo();
    void recusas_data();
    void recusas();
    void diasTratados_data();
    void diasTratados();
    void naAbaMes_data() { AdicionaMotores(); }
    void naAbaMes();
    void funcionarioNovoNaAbaMes_data() { AdicionaMotores(); }
    void funcionarioNovoNaAbaMes();
    void controlesComNomeAcessivel_data() { AdicionaMotores(); }
    void controlesComNomeAcessivel();
};

void TstTratamentosGestao::gravaPeloDialogo_data() {
    ColunasDoCaso();
    // Counted from 0, with -1 for no row selected. Only the cancellation uses it: row 1 is
    // treatment 2.
    QTest::addColumn<int>("tratamentoEscolhido");  // the row of the period's list selected
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<Tratamento>("esperado");  // its nsr 0: that of the mark selected
    const QString motivo = QStringLiteral("Conferido com a chefia");
    // Fields absent from campos keep what the dialog suggested, so an expected value that campos
    // does not give is a check of the suggestion.
    for (MotorTeste m : Motores()) {
        // The day without exit suggests an exit.
        LinhaMotor(m, "inclusão") << QStringLiteral("btnIncluir") << Dia(2) << QTime()
                                  << QVariantMap{{QStringLiteral("edMomento"), Em(2, 18, 0)}, {QStringLiteral("edMotivo"), motivo}}
                                  << -1 << QStringLiteral("Incluir marcação")
                                  << Tratamento{.tipo = TipoTratamento::Inclusao, .codUsuario = Ana, .data = Dia(2),
                                                .momento = Em(2, 18, 0), .sentido = TipoMarcacao::Saida};
        // The 10th has no marks, so the direction suggested is an entry; on the 2nd, whose last
        // mark at 14:00 has no exit, it is an exit. Neither row sets the direction itself.
        LinhaMotor(m, "inclusão de entrada") << QStringLiteral("btnIncluir") << Dia(10) << QTime()
                                             << QVariantMap{{QStringLiteral("edMomento"), Em(10, 7, 59)},
                                                            {QStringLiteral("edMotivo"), motivo}}
                                             << -1 << QStringLiteral("Incluir marcação")
                                             << Tratamento{.tipo = TipoTratamento::Inclusao, .codUsuario = Ana, .data = Dia(10),
                                                           .momento = Em(10, 7, 59), .sentido = TipoMarcacao::Entrada};
        // No NSR is typed: it has to come from the 08:02 mark selected in the row, and the test
        // body fills it into the expected treatment.
        LinhaMotor(m, "desconsideração") << QStringLiteral("btnDesconsiderar") << Dia(3) << QTime(8, 2)
                                         << QVariantMap{{QStringLiteral("edMotivo"), motivo}} << -1
                                         << QStringLiteral("Desconsiderar marcação")
                                         << Tratamento{.tipo = TipoTratamento::Desconsideracao, .codUsuario = Ana, .data = Dia(3)};
        // Just the start is changed, to 11:30; the expected end of 13:00 is the dialog's own
        // suggestion and must not move with the start.
        LinhaMotor(m, "pré-assinalação") << QStringLiteral("btnPreAssinalar") << Dia(5) << QTime()
                                         << QVariantMap{{QStringLiteral("edInicio"), Em(5, 11, 30)}, {QStringLiteral("edMotivo"), motivo}}
                                         << -1 << QStringLiteral("Pré-assinalar intervalo")
                                         << Tratamento{.tipo = TipoTratamento::PreAssinalacao, .codUsuario = Ana, .data = Dia(5),
                                                       .momento = Em(5, 11, 30), .fim = Em(5, 13, 0)};
        // cbAusencia is chosen by position in the list: 0 is the weekly rest, 1 the unjustified
        // absence and 3 the hour bank compensation, so reordering the list breaks these rows.
        LinhaMotor(m, "falta") << QStringLiteral("btnAusencia") << Dia(4) << QTime()
                               << QVariantMap{{QStringLiteral("cbAusencia"), 1}, {QStringLiteral("edMotivo"), motivo}} << -1
                               << QStringLiteral("Registrar ausência")
                               << Tratamento{.tipo = TipoTratamento::Ausencia, .codUsuario = Ana, .data = Dia(4),
                                             .ausencia = TipoAusencia::FaltaInjustificada};
        // Minutes left in the field count only where the kind takes them.
        LinhaMotor(m, "descanso sem minutos") << QStringLiteral("btnAusencia") << Dia(4) << QTime()
                                              << QVariantMap{{QStringLiteral("cbAusencia"), 0}, {QStringLiteral("spMinutos"), 30},
                                                             {QStringLiteral("edMotivo"), motivo}}
                                              << -1 << QStringLiteral("Registrar ausência")
                                              << Tratamento{.tipo = TipoTratamento::Ausencia, .codUsuario = Ana, .data = Dia(4),
                                                            .ausencia = TipoAusencia::DescansoSemanal};
        // 480 minutes are 8 hours, which the treated day shows as 08:00 in diasTratados.
        LinhaMotor(m, "banco de horas") << QStringLiteral("btnAusencia") << Dia(4) << QTime()
                                        << QVariantMap{{QStringLiteral("cbAusencia"), 3}, {QStringLiteral("spMinutos"), 480},
                                                       {QStringLiteral("edMotivo"), motivo}}
                                        << -1 << QStringLiteral("Registrar ausência")
                                        << Tratamento{.tipo = TipoTratamento::Ausencia, .codUsuario = Ana, .data = Dia(4),
                                                      .ausencia = TipoAusencia::CompensacaoBancoHoras, .minutos = 480};
        // The dialog is given nothing but the reason; the treatment to cancel comes from the row
        // selected in the period's list, and the day expected is that of the treatment cancelled.
        LinhaMotor(m, "cancelamento") << QStringLiteral("btnCancelarTratamento") << Dia(9) << QTime()
                                      << QVariantMap{{QStringLiteral("edMotivo"), motivo}} << 1
                                      << QStringLiteral("Cancelar tratamento")
                                      << Tratamento{.tipo = TipoTratamento::Cancelamento, .codUsuario = Ana, .data = Dia(9),
                                                    .cancelado = 2};
    }
}

// The treatment recorded is the one asked, with Ana as the employee (the selected day's
// row), the reason as typed and Maria as responsible; the period's list shows it at once,
// with who and when.
void TstTratamentosGestao::gravaPeloDialogo() {
    CENARIO_PONTO(cenario);
    QFETCH(QString, botao);
    QFETCH(QDate, dia);
    QFETCH(QTime, batida);
    QFETCH(QVariantMap, campos);
    QFETCH(int, tratamentoEscolhido);
    QFETCH(QString, titulo);
    QFETCH(Tratamento, esperado);
    Prepara(cenario);
    // Prepara's checks end Prepara alone, so without this the test would go on with half a
    // scenario and report misleading failures.
    if (QTest::currentTestFailed()) return;
    PainelTratamentos painel(cenario.base.banco(), Gestora);
    painel.Mostra(Ana, Marco);
    Escolhe(*Dias(painel), dia, batida);
    auto* lista = ControleDaJanela<QTableWidget>(painel, "tbTratamentos");
    // A row of -1 clears the current cell, so the cases that do not cancel start with no treatment
    // chosen.
    lista->setCurrentCell(tratamentoEscolhido, 0);

    const DialogoUsado usado = Trata(painel, botao, campos);
    // Checked first so that, if the record refused the treatment, the failure shows the words of
    // the refusal and not merely a wrong count further down.
    QCOMPARE(cenario.caixas.textos(), QStringList());
    QCOMPARE(usado.titulo, titulo);
    QVERIFY(!usado.ficouAberto);
    const QList<Tratamento> gravados = Gravados(cenario.conexao());
    // The two treatments from Prepara and the new one.
    QCOMPARE(gravados.size(), 3);
    esperado.motivo = campos.value(QStringLiteral("edMotivo")).toString();
    esperado.responsavel = Responsavel;
    // Looked up after the recording, by the same day and hour that Escolhe selected; the rows
    // without a mark keep the 0 of a treatment that points at none.
    if (batida.isValid()) esperado.nsr = NsrDaBatida(cenario.base.banco(), QDateTime(dia, batida));
    QCOMPARE(Campos(gravados.last()), Campos(esperado));

    // Mostra is not called again, so the third row proves that the panel reloaded its list by
    // itself after the dialog.
    QCOMPARE(lista->rowCount(), 3);
    QCOMPARE(lista->item(2, PainelTratamentos::Numero)->text(), QStringLiteral("3"));
    QCOMPARE(lista->item(2, PainelTratamentos::Responsavel)->text(), Responsavel);
    QCOMPARE(lista->item(2, PainelTratamentos::Gravacao)->text(), QStringLiteral("31/03/2026 18:00:00"));
    QCOMPARE(lista->item(2, PainelTratamentos::Motivo)->text(), esperado.motivo);
}

void TstTratamentosGestao::recusas_data() {
    ColunasDoCaso();
    QTest::addColumn<QString>("mensagem");  // %1: the NSR of the mark selected
    // A moment that would be accepted, so that in the rows using it the reason is the sole cause
    // of the refusal.
    const QVariantMap saida{{QStringLiteral("edMomento"), Em(2, 18, 0)}};
    // The map is taken by value: each row gets its own copy with the reason added, and saida can
    // be used again unchanged.
    auto com = [](QVariantMap campos, const QString& motivo) {
        campos.insert(QStringLiteral("edMotivo"), motivo);
        return campos;
    };
    const QString motivo = QStringLiteral("Conferido com a chefia");
    for (MotorTeste m : Motores()) {
        // 12:00 on the 2nd was punched by Ana; the next row meets the same refusal on the 9th,
        // where the 08:00 is an included mark and not a punch.
        LinhaMotor(m, "duas no mesmo minuto")
            << QStringLiteral("btnIncluir") << Dia(2) << QTime()
            << com({{QStringLiteral("edMomento"), Em(2, 12, 0)}}, motivo)
            << QStringLiteral("O empregado 7 já tem uma marcação em 02/03/2026 12:00: não cabem duas no mesmo minuto.");
        LinhaMotor(m, "na marcação incluída") << QStringLiteral("btnIncluir") << Dia(9) << QTime()
            << com({{QStringLiteral("edMomento"), Em(9, 8, 0)}}, motivo)
            << QStringLiteral("O empregado 7 já tem uma marcação em 09/03/2026 08:00: não cabem duas no mesmo minuto.");
        // The 08:02 mark is selected and would suggest a valid NSR; 999 typed over it shows that
        // the field's value is the one recorded, not the selection.
        LinhaMotor(m, "NSR desconhecido") << QStringLiteral("btnDesconsiderar") << Dia(3) << QTime(8, 2)
                                          << com({{QStringLiteral("spNsr"), 999}}, motivo)
                                          << QStringLiteral("Não há marcação de ponto com o NSR 999 no registro.");
        // The 12:00 of the 6th is already disregarded by Prepara's treatment 1. Its NSR is known
        // only at run time, hence the %1.
        LinhaMotor(m, "já desconsiderada") << QStringLiteral("btnDesconsiderar") << Dia(6) << QTime(12, 0) << com({}, motivo)
                                           << QStringLiteral("A marcação de NSR %1 já está desconsiderada (tratamento 1).");
        // The message names the kind chosen, so position 1 must read as the unjustified absence;
        // the next row does the same for position 0, the weekly rest.
        LinhaMotor(m, "ausência em dia com marcações")
            << QStringLiteral("btnAusencia") << Dia(2) << QTime() << com({{QStringLiteral("cbAusencia"), 1}}, motivo)
            << QStringLiteral("O empregado 7 tem marcações em 02/03/2026: o dia não pode ser lançado como falta injustificada.");
        // An included mark is enough to bar an absence: the 9th has no punch at all.
        LinhaMotor(m, "ausência no dia só com inclusão")
            << QStringLiteral("btnAusencia") << Dia(9) << QTime() << com({{QStringLiteral("cbAusencia"), 0}}, motivo)
            << QStringLiteral("O empregado 7 tem marcações em 09/03/2026: o dia não pode ser lançado como descanso semanal.");
        // Position 2 takes minutes, and spMinutos is left untouched, so its starting value has to
        // lie outside 1 to 1440 for this refusal to appear.
        LinhaMotor(m, "banco de horas sem minutos")
            << QStringLiteral("btnAusencia") << Dia(4) << QTime() << com({{QStringLiteral("cbAusencia"), 2}}, motivo)
            << QStringLiteral("Informe os minutos do lançamento no banco de horas (de 1 a 1440).");
        // Both ends are given, start 13:00 and end 12:00, and both appear in the message, which
        // shows that the dialog passed them on without swapping or adjusting them.
        LinhaMotor(m, "intervalo ao contrário")
            << QStringLiteral("btnPreAssinalar") << Dia(5) << QTime()
            << com({{QStringLiteral("edInicio"), Em(5, 13, 0)}, {QStringLiteral("edFim"), Em(5, 12, 0)}}, motivo)
            << QStringLiteral("O fim do intervalo pré-assinalado (05/03/2026 12:00) precisa vir depois do início (05/03/2026 13:00).");
        // Three spaces count as no reason.
        LinhaMotor(m, "motivo vazio") << QStringLiteral("btnIncluir") << Dia(2) << QTime() << com(saida, QStringLiteral("   "))
                                      << QStringLiteral("Informe o motivo.");
        LinhaMotor(m, "motivo em duas linhas") << QStringLiteral("btnIncluir") << Dia(2) << QTime()
                                               << com(saida, QStringLiteral("Esqueceu de marcar\na saída"))
                                               << QStringLiteral("O motivo tem uma quebra de linha: escreva-o numa linha só.");
        // Nothing but the reason is given, so the kind of absence stays as the dialog opens with
        // it; the reason must be refused whatever that kind is.
        LinhaMotor(m, "motivo com separador") << QStringLiteral("btnAusencia") << Dia(4) << QTime()
                                              << com({}, QStringLiteral("Atestado | médico"))
                                              << QStringLiteral("O motivo tem \"|\", que separa os campos dos arquivos do registro.");
    }
}

// The record's refusal in an error box, in its own words; the dialog stays open with what
// was typed, and nothing is recorded.
void TstTratamentosGestao::recusas() {
    CENARIO_PONTO(cenario);
    QFETCH(QString, botao);
    QFETCH(QDate, dia);
    QFETCH(QTime, batida);
    QFETCH(QVariantMap, campos);
    QFETCH(QString, mensagem);
    Prepara(cenario);
    if (QTest::currentTestFailed()) return;
    PainelTratamentos painel(cenario.base.banco(), Gestora);
    painel.Mostra(Ana, Marco);
    Escolhe(*Dias(painel), dia, batida);
    // arg() is applied only where the text has a %1, since QString::arg warns when there is no
    // place to fill.
    if (mensagem.contains(QStringLiteral("%1"))) mensagem = mensagem.arg(NsrDaBatida(cenario.base.banco(), QDateTime(dia, batida)));

    // Also fails if no dialog came up, because ficouAberto starts as false.
    QVERIFY(Trata(painel, botao, campos).ficouAberto);
    // The whole list is compared: exactly one box, of the error kind, with the exact text.
    QCOMPARE(cenario.caixas.mostradas, (QList<MensagemMostrada>{{MensagemMostrada::Erro, mensagem}}));
    QCOMPARE(Gravados(cenario.conexao()).size(), 2);
    QCOMPARE(ControleDaJanela<QTableWidget>(painel, "tbTratamentos")->rowCount(), 2);
}

void TstTratamentosGestao::diasTratados_data() {
    ColunasDoCaso();
    // The three lists run in parallel: antes[k] and depois[k] are the texts of the cell under the
    // title colunas[k], so they need the same length.
    QTest::addColumn<QStringList>("colunas");
    QTest::addColumn<QStringList>("antes");
    QTest::addColumn<QStringList>("depois");
    const QString motivo = QStringLiteral("Conferido com a chefia");
    const QVariantMap soMotivo{{QStringLiteral("edMotivo"), motivo}};
    const QString trabalhado = QStringLiteral("Trabalhado"), falta = QStringLiteral("Falta");
    for (MotorTeste m : Motores()) {
        // Before, 08:00 to 12:00 gives 04:00 and the 14:00 has no pair, which leaves 04:00 missing
        // from the 8-hour day. The 18:00 closes the second pair: 04:00 + 04:00 = 08:00.
        LinhaMotor(m, "saída esquecida") << QStringLiteral("btnIncluir") << Dia(2) << QTime()
                                         << QVariantMap{{QStringLiteral("edMomento"), Em(2, 18, 0)}, {QStringLiteral("edMotivo"), motivo}}
                                         << QStringList{QStringLiteral("Marcação 4"), trabalhado, falta}
                                         << QStringList{QString(), QStringLiteral("04:00"), QStringLiteral("04:00")}
                                         << QStringList{QStringLiteral("18:00 (I)"), QStringLiteral("08:00"), QStringLiteral("00:00")};
        // Before, the pairs are 08:00 to 08:02 and 12:00 to 14:00, that is 00:02 + 02:00 = 02:02,
        // with 18:00 left alone. Without the 08:02 they become 08:00 to 12:00 and 14:00 to 18:00,
        // 08:00 in total. The disregarded mark keeps its cell, so 18:00 stays the fifth.
        LinhaMotor(m, "batida dupla") << QStringLiteral("btnDesconsiderar") << Dia(3) << QTime(8, 2) << soMotivo
                                      << QStringList{QStringLiteral("Marcação 2"), QStringLiteral("Marcação 5"), trabalhado}
                                      << QStringList{QStringLiteral("08:02"), QStringLiteral("18:00"), QStringLiteral("02:02")}
                                      << QStringList{QStringLiteral("08:02 (D)"), QStringLiteral("18:00"), QStringLiteral("08:00")};
        // The 480 minutes cover the 08:00 missing, so the absence figure falls to 00:00 and the
        // day names the kind with its hours.
        LinhaMotor(m, "falta com atestado")
            << QStringLiteral("btnAusencia") << Dia(4) << QTime()
            << QVariantMap{{QStringLiteral("cbAusencia"), 3}, {QStringLiteral("spMinutos"), 480},
                           {QStringLiteral("edMotivo"), QStringLiteral("Atestado médico")}}
            << QStringList{falta, QStringLiteral("Ausência")} << QStringList{QStringLiteral("08:00"), QString()}
            << QStringList{QStringLiteral("00:00"), QStringLiteral("Compensação do banco de horas (08:00)")};
        // 08:00 to 17:00 is 09:00 worked; the suggested break from 12:00 to 13:00 takes one hour
        // off. Its two marks are placed in order of time, which moves 17:00 from the second column
        // to the fourth.
        LinhaMotor(m, "intervalo não marcado")
            << QStringLiteral("btnPreAssinalar") << Dia(5) << QTime() << soMotivo
            << QStringList{QStringLiteral("Marcação 2"), QStringLiteral("Marcação 3"), QStringLiteral("Marcação 4"), trabalhado}
            << QStringList{QStringLiteral("17:00"), QString(), QString(), QStringLiteral("09:00")}
            << QStringList{QStringLiteral("12:00 (P)"), QStringLiteral("13:00 (P)"), QStringLiteral("17:00"), QStringLiteral("08:00")};
        // The included mark was the only one of the 9th, so once it is cancelled the cell is
        // empty.
        LinhaMotor(m, "inclusão cancelada") << QStringLiteral("btnCancelarTratamento") << Dia(9) << QTime() << soMotivo
                                            << QStringList{QStringLiteral("Marcação 1")} << QStringList{QStringLiteral("08:00 (I)")}
                                            << QStringList{QString()};
        // With 12:00 disregarded, 08:00 pairs with 14:00 for 06:00 and 18:00 is left alone; with
        // it back, the two pairs of 04:00 give 08:00.
        LinhaMotor(m, "desconsideração cancelada")
            << QStringLiteral("btnCancelarTratamento") << Dia(6) << QTime() << soMotivo
            << QStringList{QStringLiteral("Marcação 2"), trabalhado}
            << QStringList{QStringLiteral("12:00 (D)"), QStringLiteral("06:00")}
            << QStringList{QStringLiteral("12:00"), QStringLiteral("08:00")};
    }
}

// The day's row before and after the treatment: the marks with their source, a
// disregarded one struck out, and the figures as the treated day computes them. A
// cancellation undoes the first treatment of the period's list whose day is the row's.
void TstTratamentosGestao::diasTratados() {
    CENARIO_PONTO(cenario);
    QFETCH(QString, botao);
    QFETCH(QDate, dia);
    QFETCH(QTime, batida);
    QFETCH(QVariantMap, campos);
    QFETCH(QStringList, colunas);
    QFETCH(QStringList, antes);
    QFETCH(QStringList, depois);
    Prepara(cenario);
    if (QTest::currentTestFailed()) return;
    PainelTratamentos painel(cenario.base.banco(), Gestora);
    painel.Mostra(Ana, Marco);
    QTableWidget* dias = Dias(painel);
    QCOMPARE(dias->rowCount(), 32);  // the days and the period's total
    // Cells are looked up again by title at each call, so the check works after the panel has
    // refilled the table. Its macros return from the lambda alone, hence the currentTestFailed()
    // after the first call.
    auto confere = [&](const QStringList& esperados) {
        for (int k = 0; k < colunas.size(); ++k) {
            const QTableWidgetItem* celula = Celula(*dias, dia, colunas[k]);
            QVERIFY2(celula, qPrintable(colunas[k]));
            QCOMPARE(celula->text(), esperados[k]);
            // Derived from the text expected, so it also fails when a mark without the (D) is
            // struck out.
            QCOMPARE(celula->font().strikeOut(), esperados[k].endsWith(QStringLiteral("(D)")));
        }
    };
    confere(antes);
    if (QTest::currentTestFailed()) return;
    Escolhe(*dias, dia, batida);
    auto* lista = ControleDaJanela<QTableWidget>(painel, "tbTratamentos");
    // Applies to the 6th and the 9th, which have a treatment from Prepara; for the other days no
    // row matches and the list's selection is left alone.
    for (int l = 0; l < lista->rowCount(); ++l)
        if (lista->item(l, PainelTratamentos::DiaTratado)->text() == dia.toString(QStringLiteral("dd/MM/yyyy"))) {
            lista->setCurrentCell(l, 0);
            break;
        }
    // False as well when no dialog appeared; in that case the day would not change, and the check
    // of depois below fails.
    QVERIFY(!Trata(painel, botao, campos).ficouAberto);
    QCOMPARE(cenario.caixas.textos(), QStringList());
    confere(depois);
    // Refilling the table could drop the current row; the panel has to put it back on the treated
    // day.
    QCOMPARE(dias->currentRow(), LinhaDoDia(*dias, dia));  // the selection kept for the next treatment
}

// In the tab, the panel follows the employee and the month chosen; with Todos it treats
// nobody and says why.
void TstTratamentosGestao::naAbaMes() {
    CENARIO_PONTO(cenario);
    Prepara(cenario);
    if (QTest::currentTestFailed()) return;
    AbaMes aba(cenario.base.banco(), QStringLiteral("1"));
    aba.MostraTratamentos(Gestora);
    // Any day stands for its month: the 15th must bring up the whole of March.
    ControleDaJanela<QDateEdit>(aba, "edMes")->setDate(QDate(2026, 3, 15));
    auto* funcionario = ControleDaJanela<QComboBox>(aba, "cbFuncionario");
    // Chosen by the employee's code held as item data, so the position in the list does not
    // matter.
    funcionario->setCurrentIndex(funcionario->findData(Ana));
    auto* painel = ControleDaJanela<PainelTratamentos>(aba, "PainelTratamentos");
    QTableWidget* dias = Dias(*painel);
    QCOMPARE(dias->rowCount(), 32);
    QCOMPARE(Celula(*dias, Dia(9), QStringLiteral("Marcação 1"))->text(), QStringLiteral("08:00 (I)"));
    ControleDaJanela<QDateEdit>(aba, "edMes")->setDate(QDate(2026, 2, 15));
    // February 2026 has 28 days, plus the total row. No new call to the panel is made here: the
    // change of month alone must reach it.
    QCOMPARE(dias->rowCount(), 29);
    // Both seeded treatments belong to March, so the list must follow the period as well.
    QCOMPARE(ControleDaJanela<QTableWidget>(*painel, "tbTratamentos")->rowCount(), 0);

    funcionario->setCurrentIndex(0);  // Todos
    QCOMPARE(dias->rowCount(), 0);
    QCOMPARE(ControleDaJanela<QLabel>(*painel, "lbSituacao")->text(),
             QStringLiteral("Escolha um funcionário para tratar as suas marcações."));
    QVERIFY(!ControleDaJanela<QPushButton>(*painel, "btnIncluir")->isEnabled());
    // Having no employee chosen is an ordinary state, told in the label and not in a message box.
    QCOMPARE(cenario.caixas.textos(), QStringList());
}

// An employee included while the window is open can be chosen, and treated, when the Mês
// tab is opened next.
void TstTratamentosGestao::funcionarioNovoNaAbaMes() {
    CENARIO_PONTO(cenario);
    Prepara(cenario);
    if (QTest::currentTestFailed()) return;
    JanelaGestao janela(cenario.base.banco(), Gestora);
    janela.show();
    auto* abas = ControleDaJanela<QTabWidget>(janela, "abas");
    auto* mes = ControleDaJanela<AbaMes>(janela, "AbaMes");
    auto* funcionario = ControleDaJanela<QComboBox>(*mes, "cbFuncionario");
    // Added after the window was built and shown, so the list of employees was already loaded
    // without code 8.
    AdicionaUsuario(cenario.conexao(), Funcionario(8, 1, QStringLiteral("Bruno Lima")));
    // Needed for the test to mean something: it proves that the list is still the old one, and
    // that opening the tab is what brings the new employee in.
    QCOMPARE(funcionario->findData(8), -1);
    // The window must open on another tab, because QTabWidget signals nothing when the current tab
    // is set again.
    abas->setCurrentWidget(mes);
    // If the code were still absent, findData would give -1, the choice would be cleared and the
    // text below would come out empty.
    funcionario->setCurrentIndex(funcionario->findData(8));
    QCOMPARE(funcionario->currentText(), QStringLiteral("Bruno Lima (8)"));
    QVERIFY(ControleDaJanela<QPushButton>(*mes, "btnIncluir")->isEnabled());
}

// The panel's controls and each dialog's fields are named as their labels read.
void TstTratamentosGestao::controlesComNomeAcessivel() {
    CENARIO_PONTO(cenario);
    Prepara(cenario);
    if (QTest::currentTestFailed()) return;
    PainelTratamentos painel(cenario.base.banco(), Gestora);
    painel.Mostra(Ana, Marco);
    // Both helpers are compared with an empty list, so a failure prints the entries that are
    // wrong.
    QCOMPARE(NomesDiferentesDosRotulos(painel), QStringList());
    QCOMPARE(ControlesSemNome(painel), QStringList());
    // Gives the cancellation dialog the two seeded treatments to offer.
    const QList<Tratamento> cancelaveis = Gravados(cenario.conexao());
    // The kinds are listed by hand, so a new one is checked only after it is added here.
    for (const TipoTratamento tipo : {TipoTratamento::Inclusao, TipoTratamento::Desconsideracao, TipoTratamento::PreAssinalacao,
                                      TipoTratamento::Ausencia, TipoTratamento::Cancelamento}) {
        // Built directly and never shown, with the same employee and NSR for each kind, because
        // the fields' names are all that matters here.
        DialogoTratamento dialogo(cenario.conexao(), Responsavel, Tratamento{.tipo = tipo, .codUsuario = Ana, .nsr = 1}, cancelaveis);
        QCOMPARE(NomesDiferentesDosRotulos(dialogo), QStringList());
        QCOMPARE(ControlesSemNome(dialogo), QStringList());
    }
}

// Supplies main() with the QApplication that widgets need; the .moc file is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TstTratamentosGestao)
#include "tst_tratamentos_gestao.moc"
