// The office's "Turnos" tab on both back ends: a week typed in the grid checked before it
// is written (times out of order, a tolerance larger than a gap, a day of three times),
// a good one added through the repository, read back as typed and logged with the
// signed-in user; a saved shift changed in its grid the same way, under its number; a day
// copied to others with its total; the station's default shift shown read only; the
// accessible names.

#include "BaseTeste.h"
#include "Cadastros.h"
#include "ControlesDaJanela.h"
#include "MensagensRoteiro.h"
#include "NomesAcessiveis.h"
#include "RelogioTeste.h"
#include "TurnoLido.h"
#include "data/EsquemaEstacao.h"
#include "data/EsquemaVesk.h"
#include "data/RepositorioAlteracoesGestao.h"
#include "data/RepositorioTurnos.h"
#include "office/AbaTurnos.h"
#include "store/Conexao.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {

// The same code goes into the user row that Prepara adds and into the tab as the signed-in user,
// so the responsavel read from the change log can be compared with it.
constexpr int Administrador = 1;
// Milliseconds, the unit in which the times, totals and tolerances of TPontoConf are compared
// below.
constexpr qint64 Hora = 3600000;
constexpr qint64 Minuto = 60000;
// A Monday at 09:30, three hours behind UTC, handed to RelogioTeste at the start of the tests.
const QDateTime Momento(QDate(2026, 3, 2), QTime(9, 30), QTimeZone(-3 * 3600));
// The text of list row 0. Saved shifts follow it, so Turno 1 stands at row 1.
const QString Padrao = QStringLiteral("Turno 0 (padrão da estação)");

// The tables have to exist before the user row is added, and the tests call this before they build
// the tab on the same base.
void Prepara(Conexao& conexao) {
    CriaTabelasVesk(conexao);
    GaranteEsquemaEstacao(conexao);
    TUsuario u;
    u.Codigo = Administrador;
    u.Nome = QStringLiteral("Ana Administradora");
    u.Tipo = 0;
    AdicionaUsuario(conexao, u);
}

// A view of the tab's own table, which it doesn't own: it must not outlive the tab. The methods
// are const because they change what the pointer leads to, not the pointer. After a save or a
// change of shift the same Grade still reads the current contents.
struct Grade {
    QTableWidget* tabela;

    // Row 0 is Monday ... row 6 Sunday.
    QStringList Linha(int linha) const {
        // Six texts result: the flag at index 0, the four times at 1 to 4 and the total at 5. That
        // is why the tests take mid(1, 4) for the times and last() for the total. The items must
        // exist, since they are used without a null check.
        QStringList textos{tabela->item(linha, AbaTurnos::DiaUtil)->checkState() == Qt::Checked ? QStringLiteral("útil")
                                                                                                 : QStringLiteral("folga")};
        for (int c = AbaTurnos::PrimeiraHora; c <= AbaTurnos::Total; ++c) textos << tabela->item(linha, c)->text();
        return textos;
    }
    // The total is not set here: the tab works it out from the changes, and the tests read it back
    // with Linha. Setting items from code also works on cells the user can't edit, so this says
    // nothing about whether the grid is read only; Editavel does that.
    void Define(int linha, bool util, const QStringList& horas) const {
        tabela->item(linha, AbaTurnos::DiaUtil)->setCheckState(util ? Qt::Checked : Qt::Unchecked);
        // value() gives an empty string past the end of the list, so an empty list clears the four
        // times.
        for (int k = 0; k < 4; ++k) tabela->item(linha, AbaTurnos::PrimeiraHora + k)->setText(horas.value(k));
    }
    // Looks at the four time columns and leaves the total out. False means that no time cell can
    // be edited, while true promises just one that can.
    bool Editavel() const {
        for (int linha = 0; linha < 7; ++linha)
            for (int c = AbaTurnos::PrimeiraHora; c < AbaTurnos::Total; ++c)
                if (tabela->item(linha, c)->flags() & Qt::ItemIsEditable) return true;
        return false;
    }
};

// A new shift started from the default one, Monday to Friday as given, the weekend off.
Grade NovoTurno(AbaTurnos& aba, const QStringList& semana, const QString& acima, const QString& abaixo) {
    // The click comes first because the default shift shown on opening is read only, and it also
    // makes the new shift a copy of the one shown.
    ControleDaJanela<QPushButton>(aba, "btnNovo")->click();
    Grade grade{ControleDaJanela<QTableWidget>(aba, "grade")};
    // All seven rows are set, not just the working days: the default shift works on Saturday and
    // Sunday too, and those rows would otherwise keep its times.
    for (int linha = 0; linha < 7; ++linha) grade.Define(linha, linha < 5, linha < 5 ? semana : QStringList());
    ControleDaJanela<QLineEdit>(aba, "edToleraAcima")->setText(acima);
    ControleDaJanela<QLineEdit>(aba, "edToleraAbaixo")->setText(abaixo);
    ControleDaJanela<QCheckBox>(aba, "ckFeriados")->setChecked(true);  // the default shift's is off
    return grade;
}

// Texts in row order, so one comparison checks the entries, their order and their number.
QStringList Itens(const QListWidget& lista) {
    QStringList itens;
    for (int i = 0; i < lista.count(); ++i) itens << lista.item(i)->text();
    return itens;
}

}  // namespace

// Qt Test runs a slot once for each row that its _data slot adds, so the cases are repeated per
// back end. The check of accessible names has no _data slot and runs once.
class TstTurnosGestao : public QObject {
    Q_OBJECT
private slots:
    void validacao_data();
    void validacao();
    // No further columns: copiaDia and somenteLeitura fetch no values of their own and differ
    // between rows by back end alone.
    void copiaDia_data() { AdicionaMotores(); }
    void copiaDia();
    void edicao_data();
    void edicao();
    void somenteLeitura_data() { AdicionaMotores(); }
    void somenteLeitura();
    void controlesComNomeAcessivel();
};

// Each row streams its values in the order of the columns declared here, after the back end that
// LinhaMotor takes. A new column needs a value at the same place in every row and a QFETCH of the
// same type in validacao.
void TstTurnosGestao::validacao_data() {
    AdicionaColunaMotor();
    QTest::addColumn<QStringList>("semana");  // the four times of Monday to Friday
    QTest::addColumn<QString>("acima");
    QTest::addColumn<QString>("abaixo");
    QTest::addColumn<QString>("erro");   // empty: saved
    QTest::addColumn<QString>("total");  // of each working day as the grid shows it; empty: none can be
    const QStringList comercial{QStringLiteral("08:00"), QStringLiteral("12:00"), QStringLiteral("13:00"), QStringLiteral("17:00")};
    for (MotorTeste m : Motores()) {
        // Four hours before the break and four after make 08:00. The shortest gap is the one-hour
        // break, well above both tolerances.
        LinhaMotor(m, "dois pares") << comercial << QStringLiteral("00:10") << QStringLiteral("00:05") << QString()
                                    << QStringLiteral("08:00");
        // A day without a break fills the first and the last time and leaves the middle two blank:
        // 07:00 to 13:20 is 06:20. Blank tolerances are accepted.
        LinhaMotor(m, "um par") << QStringList{QStringLiteral("07:00"), QString(), QString(), QStringLiteral("13:20")}
                                << QString() << QString() << QString() << QStringLiteral("06:20");
        // One step back on the clock is allowed: 22:00 to 02:00 is four hours, 03:00 to 06:00
        // three more, and the day ends eight hours after it began.
        LinhaMotor(m, "noturno, passando da meia-noite")
            << QStringList{QStringLiteral("22:00"), QStringLiteral("02:00"), QStringLiteral("03:00"), QStringLiteral("06:00")}
            << QStringLiteral("00:15") << QStringLiteral("00:15") << QString() << QStringLiteral("07:00");
        // The limit is inclusive: a tolerance of 00:30 fits a break of exactly 00:30. The total is
        // 04:00 plus 04:30.
        LinhaMotor(m, "tolerância igual ao intervalo")
            << QStringList{QStringLiteral("08:00"), QStringLiteral("12:00"), QStringLiteral("12:30"), QStringLiteral("17:00")}
            << QStringLiteral("00:30") << QString() << QString() << QStringLiteral("08:30");
        // There is a single step back here too, but reading 11:00 as the next day would put 18:00
        // thirty-four hours after the entry. The order is refused and the grid shows no total.
        LinhaMotor(m, "volta antes da saída para o intervalo")
            << QStringList{QStringLiteral("08:00"), QStringLiteral("12:00"), QStringLiteral("11:00"), QStringLiteral("18:00")}
            << QString() << QString()
            << QStringLiteral("Os horários de segunda (08:00, 12:00, 11:00, 18:00) estão fora de ordem: cada um vem depois "
                              "do anterior, e o dia passa da meia-noite no máximo uma vez.")
            << QString();
        // Equal times are refused as well: a time must be strictly later than the one before it.
        LinhaMotor(m, "horário repetido")
            << QStringList{QStringLiteral("08:00"), QStringLiteral("12:00"), QStringLiteral("12:00"), QStringLiteral("17:00")}
            << QString() << QString()
            << QStringLiteral("Os horários de segunda (08:00, 12:00, 12:00, 17:00) estão fora de ordem: cada um vem depois "
                              "do anterior, e o dia passa da meia-noite no máximo uma vez.")
            << QString();
        // One minute over the limit accepted above. The times themselves are in order, so the grid
        // still shows 08:30 although the week can't be saved.
        LinhaMotor(m, "tolerância acima maior que o intervalo")
            << QStringList{QStringLiteral("08:00"), QStringLiteral("12:00"), QStringLiteral("12:30"), QStringLiteral("17:00")}
            << QStringLiteral("00:31") << QString()
            << QStringLiteral("A tolerância acima (00:31) é maior que o intervalo de 00:30 entre 12:00 e 12:30 de segunda.")
            << QStringLiteral("08:30");
        // The limit applies to worked periods as well as to breaks, and to the lower tolerance as
        // well as the upper: with one pair, the only gap is the hour worked.
        LinhaMotor(m, "tolerância abaixo maior que a jornada")
            << QStringList{QStringLiteral("08:00"), QString(), QString(), QStringLiteral("09:00")} << QString()
            << QStringLiteral("01:30")
            << QStringLiteral("A tolerância abaixo (01:30) é maior que o intervalo de 01:00 entre 08:00 e 09:00 de segunda.")
            << QStringLiteral("01:00");
        // The break has its start but not its end, so the day is neither one pair nor two and has
        // no total.
        LinhaMotor(m, "três horários")
            << QStringList{QStringLiteral("08:00"), QStringLiteral("12:00"), QString(), QStringLiteral("17:00")} << QString()
            << QString()
            << QStringLiteral("Segunda é dia útil: preencha a entrada e a saída, e também a saída e a volta do intervalo "
                              "quando houver intervalo.")
            << QString();
        // A time that can't be read is reported with its text and its place in the day, not as a
        // matter of order.
        LinhaMotor(m, "hora que não existe")
            << QStringList{QStringLiteral("08:00"), QStringLiteral("12:00"), QStringLiteral("13:00"), QStringLiteral("25:00")}
            << QString() << QString() << QStringLiteral("O horário \"25:00\" da saída de segunda não é uma hora (use HH:MM).")
            << QString();
        // The totals don't depend on the tolerance fields, so 08:00 is still shown beside the
        // unreadable tolerance.
        LinhaMotor(m, "tolerância que não é hora")
            << comercial << QStringLiteral("dez") << QString()
            << QStringLiteral("A tolerância acima \"dez\" não é uma hora (use HH:MM).") << QStringLiteral("08:00");
    }
}

// What the grid shows as the day's total is what the station will expect on it; a refused
// week says why, writes nothing and stays to be corrected.
void TstTurnosGestao::validacao() {
    BASE_TESTE(base);
    QFETCH(QStringList, semana);
    QFETCH(QString, acima);
    QFETCH(QString, abaixo);
    QFETCH(QString, erro);
    QFETCH(QString, total);
    const RelogioTeste relogio(Momento);
    // Stands ready before the tab is used, since the messages the tab shows are read back from it.
    MensagensRoteiro mensagens;
    Prepara(base.conexao());
    AbaTurnos aba(base.banco(), Administrador);
    const Grade grade = NovoTurno(aba, semana, acima, abaixo);
    // Read before the save, so this is the total worked out while typing, not one loaded from the
    // table.
    for (int linha = 0; linha < 5; ++linha) QCOMPARE(grade.Linha(linha).last(), total);
    // A day off shows 00:00. A blank total is kept for a working day whose times give none.
    QCOMPARE(grade.Linha(5), (QStringList{QStringLiteral("folga"), {}, {}, {}, {}, QStringLiteral("00:00")}));
    ControleDaJanela<QPushButton>(aba, "btnSalvar")->click();
    // Read straight from the base through a separate repository, so the checks see what was stored
    // and not what the tab remembers.
    const std::vector<TPontoConf> gravados = RepositorioTurnos(base.conexao(), DetectaLayout(base.conexao())).LeTodos();
    if (!erro.isEmpty()) {
        // The whole list is compared: exactly one message, an error with this text.
        QCOMPARE(mensagens.mostradas, (QList<MensagemMostrada>{{MensagemMostrada::Erro, erro}}));
        QCOMPARE(gravados.size(), size_t(0));
        QCOMPARE(RepositorioAlteracoesGestao(base.conexao()).LeTodas().size(), 0);
        QCOMPARE(grade.Linha(0).mid(1, 4), semana);  // kept to be corrected
        QVERIFY(grade.Editavel());
        return;
    }
    // The first saved shift gets number 1, as 0 belongs to the station's default shift.
    QCOMPARE(mensagens.textos(), QStringList{QStringLiteral("Turno 1 salvo.")});
    QCOMPARE(gravados.size(), size_t(1));
    const TPontoConf& turno = gravados[0];
    QCOMPARE(turno.Turno, 1);
    // Weekdays in TPontoConf start at Sunday as 0, while grid rows start at Monday as 0. Grid row
    // 0 is therefore day 1 here, and row 6 is day 0.
    for (int w = 1; w <= 5; ++w) {
        QVERIFY(turno.DiaUtil(w));
        // The stored total goes through the grid's format to be compared with the same text:
        // 25200000 ms gives 07:00.
        QCOMPARE(QTime::fromMSecsSinceStartOfDay(static_cast<int>(turno.Total(w))).toString(QStringLiteral("HH:mm")), total);
    }
    QVERIFY(!turno.DiaUtil(0) && !turno.DiaUtil(6));
    // A day with one pair is stored in positions 0 and 1, without a hole for the break. The exit
    // typed in the fourth column, such as 13:20, is then at position 1 instead of 3.
    const bool umPar = semana[1].isEmpty();
    QCOMPARE(turno.Horario(0, 1), QTime::fromString(semana[0], QStringLiteral("HH:mm")).msecsSinceStartOfDay());
    QCOMPARE(turno.Horario(umPar ? 1 : 3, 1), QTime::fromString(semana[3], QStringLiteral("HH:mm")).msecsSinceStartOfDay());
    // A blank tolerance is stored as zero.
    QCOMPARE(turno.Acima(), acima.isEmpty() ? 0 : QTime::fromString(acima, QStringLiteral("HH:mm")).msecsSinceStartOfDay());
    QCOMPARE(turno.Abaixo(), abaixo.isEmpty() ? 0 : QTime::fromString(abaixo, QStringLiteral("HH:mm")).msecsSinceStartOfDay());
    QCOMPARE(turno.ComFeriados(), true);

    // Shown again from the table as typed, now a saved shift with nothing to save.
    auto* lista = ControleDaJanela<QListWidget>(aba, "lista");
    // The unsaved entry has given way to the numbered one, which is also the selected row.
    QCOMPARE(Itens(*lista), (QStringList{Padrao, QStringLiteral("Turno 1")}));
    QCOMPARE(lista->currentRow(), 1);
    QCOMPARE(grade.Linha(0).mid(1, 4), semana);
    for (const char* nome : {"btnSalvar", "btnSalvarAlteracoes"})
        QVERIFY2(!ControleDaJanela<QPushButton>(aba, nome)->isEnabled(), nome);
    // One save leaves one row in the log, whose key is the shift number as text.
    const QList<AlteracaoGestao> alteracoes = RepositorioAlteracoesGestao(base.conexao()).LeTodas();
    QCOMPARE(alteracoes.size(), 1);
    QCOMPARE(alteracoes[0].responsavel, std::optional<int>(Administrador));
    QCOMPARE(alteracoes[0].tabela, QStringLiteral("PONTOCONF"));
    QCOMPARE(alteracoes[0].chave, QStringLiteral("1"));
}

// Except for the case without working days, a row changes Monday alone and leaves the rest of the
// saved week as it was.
void TstTurnosGestao::edicao_data() {
    AdicionaColunaMotor();
    QTest::addColumn<QStringList>("segunda");  // Monday's four times as typed; empty: Monday to Sunday days off
    QTest::addColumn<QString>("acima");
    QTest::addColumn<bool>("removido");  // by someone else while shown
    QTest::addColumn<QString>("erro");   // empty: saved
    // The %1 takes the four times as the message lists them, separated by commas.
    const QString foraDeOrdem = QStringLiteral("Os horários de segunda (%1) estão fora de ordem: cada um vem depois do "
                                               "anterior, e o dia passa da meia-noite no máximo uma vez.");
    const QStringList cedo{QStringLiteral("07:00"), QStringLiteral("11:00"), QStringLiteral("12:00"), QStringLiteral("16:00")};
    for (MotorTeste m : Motores()) {
        LinhaMotor(m, "mais cedo") << cedo << QStringLiteral("00:10") << false << QString();
        LinhaMotor(m, "volta antes da saída para o intervalo")
            << QStringList{QStringLiteral("07:00"), QStringLiteral("11:00"), QStringLiteral("10:00"), QStringLiteral("16:00")}
            << QStringLiteral("00:10") << false << foraDeOrdem.arg(QStringLiteral("07:00, 11:00, 10:00, 16:00"));
        // The break is 11:00 to 11:15, so a tolerance of 00:20 exceeds it by five minutes.
        LinhaMotor(m, "tolerância maior que o intervalo")
            << QStringList{QStringLiteral("07:00"), QStringLiteral("11:00"), QStringLiteral("11:15"), QStringLiteral("16:00")}
            << QStringLiteral("00:20") << false
            << QStringLiteral("A tolerância acima (00:20) é maior que o intervalo de 00:15 entre 11:00 e 11:15 de segunda.");
        // Here the last exit is missing, where the case for a new shift lacks the return from the
        // break.
        LinhaMotor(m, "três horários")
            << QStringList{QStringLiteral("07:00"), QStringLiteral("11:00"), QStringLiteral("12:00"), QString()} << QString() << false
            << QStringLiteral("Segunda é dia útil: preencha a entrada e a saída, e também a saída e a volta do intervalo "
                              "quando houver intervalo.");
        // The empty list makes edicao turn off all seven days. Days off need no times, so the
        // refusal comes from the week having no working day.
        LinhaMotor(m, "nenhum dia útil") << QStringList() << QString() << false
                                         << QStringLiteral("O turno não tem nenhum dia útil: ao menos um dia da semana precisa ser útil.");
        // The times are valid, so the missing row is the only reason for the refusal.
        LinhaMotor(m, "removido enquanto mostrado") << cedo << QString() << true
                                                    << QStringLiteral("Não existe o turno 1: nada foi alterado.");
    }
}

// A saved shift changed in its grid is written over its row, keeping its number, the
// other shifts untouched, with a row of the change log naming who changed it; a refused
// change says why, writes nothing and stays to be corrected.
void TstTurnosGestao::edicao() {
    BASE_TESTE(base);
    QFETCH(QStringList, segunda);
    QFETCH(QString, acima);
    QFETCH(bool, removido);
    QFETCH(QString, erro);
    const RelogioTeste relogio(Momento);
    MensagensRoteiro mensagens;
    Prepara(base.conexao());
    // This becomes Turno 1, the one edited. The second, added with the default arguments, becomes
    // Turno 2 and is there to show that a save leaves other rows alone.
    AdicionaTurnoComercial(base.conexao(), 5 * Minuto, 5 * Minuto);
    AdicionaTurnoComercial(base.conexao());
    const RepositorioTurnos repositorio(base.conexao(), DetectaLayout(base.conexao()));
    // Taken before the tab exists, as the state that a refused change must leave behind.
    const std::vector<TPontoConf> antes = repositorio.LeTodos();
    AbaTurnos aba(base.banco(), Administrador);
    ControleDaJanela<QListWidget>(aba, "lista")->setCurrentRow(1);
    const Grade grade{ControleDaJanela<QTableWidget>(aba, "grade")};
    auto* salvar = ControleDaJanela<QPushButton>(aba, "btnSalvarAlteracoes");
    // Choosing the shift fills the grid and the fields, which must not count as a change by the
    // user.
    QVERIFY(!salvar->isEnabled());
    if (segunda.isEmpty())
        for (int linha = 0; linha < 7; ++linha) grade.Define(linha, false, {});
    else
        grade.Define(0, true, segunda);
    // The saved tolerance is 00:05, so both the blank and the other values used here differ from
    // it.
    ControleDaJanela<QLineEdit>(aba, "edToleraAcima")->setText(acima);
    QVERIFY(salvar->isEnabled());
    // Deleted after the edit and before the click: the tab still shows the shift, and its absence
    // can come to light only when the save is tried.
    if (removido) base.executa(QStringLiteral("DELETE FROM PONTOCONF WHERE TURNO = 1"));
    salvar->click();
    const std::vector<TPontoConf> depois = repositorio.LeTodos();
    const QList<AlteracaoGestao> alteracoes = RepositorioAlteracoesGestao(base.conexao()).LeTodas();
    if (!erro.isEmpty()) {
        QCOMPARE(mensagens.mostradas, (QList<MensagemMostrada>{{MensagemMostrada::Erro, erro}}));
        QCOMPARE(depois.size(), antes.size() - (removido ? 1 : 0));
        // Matched by number and not by position: once Turno 1 is deleted, Turno 2 is first in
        // depois but still at index 1 of antes.
        for (const TPontoConf& turno : depois) ComparaTurnos(turno, antes[size_t(turno.Turno - 1)]);
        QCOMPARE(alteracoes.size(), 0);
        // Linha gives four texts even for a day off, so the empty list has to be compared as four
        // blanks.
        QCOMPARE(grade.Linha(0).mid(1, 4), segunda.isEmpty() ? QStringList(4, QString()) : segunda);  // kept to be corrected
        // What is typed still differs from what was saved, so the user can correct it and try
        // again.
        QVERIFY(salvar->isEnabled());
        return;
    }
    QCOMPARE(mensagens.textos(), QStringList{QStringLiteral("Turno 1 alterado.")});
    QCOMPARE(depois.size(), size_t(2));
    QCOMPARE(depois[0].Turno, 1);
    // The first argument is the position in the day, the second the weekday: entry and last exit
    // of Monday.
    QCOMPARE(depois[0].Horario(0, 1), 7 * Hora);
    QCOMPARE(depois[0].Horario(3, 1), 16 * Hora);
    QCOMPARE(depois[0].Total(1), 8 * Hora);
    QCOMPARE(depois[0].Acima(), 10 * Minuto);
    // Monday's edit must not reach the other days of the same row.
    QCOMPARE(depois[0].Horario(0, 2), 8 * Hora);  // Tuesday as it was
    ComparaTurnos(depois[1], antes[1]);
    QCOMPARE(alteracoes.size(), 1);
    QCOMPARE(alteracoes[0].responsavel, std::optional<int>(Administrador));
    QCOMPARE(alteracoes[0].tabela, QStringLiteral("PONTOCONF"));
    QCOMPARE(alteracoes[0].chave, QStringLiteral("1"));
    // Compares only the beginning, so the text that follows Monday's times and total may change
    // without failing here.
    QVERIFY2(alteracoes[0].descricao.startsWith(QStringLiteral("alterado: Turno 1: seg 07:00-11:00 12:00-16:00 (08:00)")),
             qPrintable(alteracoes[0].descricao));

    // Shown again from the table, still the chosen shift, nothing left to save.
    QCOMPARE(ControleDaJanela<QListWidget>(aba, "lista")->currentRow(), 1);
    // mid(1) leaves out the flag and keeps the total, which the typed list lacks and which is
    // appended here.
    QCOMPARE(grade.Linha(0).mid(1), segunda + QStringList{QStringLiteral("08:00")});
    QVERIFY(!salvar->isEnabled());
}

// The day chosen in the grid goes to the days ticked, working-day flag and total with it;
// the ticks are cleared, the other days untouched.
void TstTurnosGestao::copiaDia() {
    BASE_TESTE(base);
    const RelogioTeste relogio(Momento);
    MensagensRoteiro mensagens;
    Prepara(base.conexao());
    AbaTurnos aba(base.banco(), Administrador);
    const Grade grade = NovoTurno(aba, {QStringLiteral("08:00"), QStringLiteral("12:00"), QStringLiteral("13:00"), QStringLiteral("17:00")},
                                  QString(), QString());
    // Given a single pair, unlike the other working days, so a copy can be told from what was
    // there: 06:00 to 10:30 is 04:30.
    grade.Define(2, true, {QStringLiteral("06:00"), QString(), QString(), QStringLiteral("10:30")});  // Wednesday
    const QStringList quarta{QStringLiteral("útil"), QStringLiteral("06:00"), {}, {}, QStringLiteral("10:30"), QStringLiteral("04:30")};
    QCOMPARE(grade.Linha(2), quarta);
    // The row of the current cell is the day that gets copied.
    grade.tabela->setCurrentCell(2, AbaTurnos::PrimeiraHora);
    // The number at the end of the name is the grid row, so 5 is Saturday and 0 is Monday, not the
    // weekday number of TPontoConf.
    auto* sabado = ControleDaJanela<QCheckBox>(aba, "ckCopiar5");
    auto* segunda = ControleDaJanela<QCheckBox>(aba, "ckCopiar0");
    sabado->setChecked(true);
    segunda->setChecked(true);
    // Kept before the click, to show that a day left unticked doesn't change.
    const QStringList terca = grade.Linha(1);
    ControleDaJanela<QPushButton>(aba, "btnCopiar")->click();
    QCOMPARE(mensagens.mostradas.size(), 0);
    QCOMPARE(grade.Linha(0), quarta);
    QCOMPARE(grade.Linha(5), quarta);
    QCOMPARE(grade.Linha(1), terca);
    QCOMPARE(grade.Linha(6).first(), QStringLiteral("folga"));
    QVERIFY(!sabado->isChecked() && !segunda->isChecked());

    // A day off copied takes the working-day flag away.
    grade.tabela->setCurrentCell(6, AbaTurnos::PrimeiraHora);
    // Tuesday, a working day until now, receives Sunday, the current row.
    ControleDaJanela<QCheckBox>(aba, "ckCopiar1")->setChecked(true);
    ControleDaJanela<QPushButton>(aba, "btnCopiar")->click();
    // Compares the whole row: the flag, the blank times and the 00:00 total.
    QCOMPARE(grade.Linha(1), grade.Linha(6));
    // Saved to show that copied cells reach the table just as typed ones do.
    ControleDaJanela<QPushButton>(aba, "btnSalvar")->click();
    QCOMPARE(mensagens.textos(), QStringList{QStringLiteral("Turno 1 salvo.")});
    // The shift is copied out because the vector is a temporary that is gone after this line. at()
    // throws if nothing was saved.
    const TPontoConf turno = RepositorioTurnos(base.conexao(), DetectaLayout(base.conexao())).LeTodos().at(0);
    // Weekday numbers again: grid row 1 is day 2, and row 5 is day 6.
    QVERIFY(!turno.DiaUtil(2));  // Tuesday
    QVERIFY(turno.DiaUtil(6));   // Saturday
    QCOMPARE(turno.Total(6), 4 * Hora + 30 * Minuto);
    // A single pair, so its exit is at position 1.
    QCOMPARE(turno.Horario(1, 6), 10 * Hora + 30 * Minuto);
}

// The station's default shift (every day 08:00-12:00, 14:00-18:00) is shown but not
// changed; a saved shift is changed in place, "Salvar alterações" only while it differs
// from what was saved, and leaving it drops what was typed; a new shift starts from the
// one shown, and leaving it unsaved drops it.
void TstTurnosGestao::somenteLeitura() {
    BASE_TESTE(base);
    const RelogioTeste relogio(Momento);
    MensagensRoteiro mensagens;
    Prepara(base.conexao());
    AdicionaTurnoComercial(base.conexao(), 5 * Minuto, 5 * Minuto);
    AbaTurnos aba(base.banco(), Administrador);
    auto* lista = ControleDaJanela<QListWidget>(aba, "lista");
    QCOMPARE(Itens(*lista), (QStringList{Padrao, QStringLiteral("Turno 1")}));
    // The tab opens on the default shift although a saved one exists.
    QCOMPARE(lista->currentRow(), 0);
    const Grade grade{ControleDaJanela<QTableWidget>(aba, "grade")};
    const QStringList padrao{QStringLiteral("útil"),  QStringLiteral("08:00"), QStringLiteral("12:00"),
                             QStringLiteral("14:00"), QStringLiteral("18:00"), QStringLiteral("08:00")};
    for (int linha = 0; linha < 7; ++linha) QCOMPARE(grade.Linha(linha), padrao);
    // The working-day box is guarded by a flag of its own, which Editavel doesn't look at.
    QCOMPARE(grade.tabela->item(0, AbaTurnos::DiaUtil)->flags() & Qt::ItemIsUserCheckable, Qt::NoItemFlags);
    QVERIFY(!grade.Editavel());
    for (const char* nome : {"btnSalvar", "btnSalvarAlteracoes", "btnCopiar"})
        QVERIFY2(!ControleDaJanela<QPushButton>(aba, nome)->isEnabled(), nome);
    QVERIFY(!ControleDaJanela<QLineEdit>(aba, "edToleraAcima")->isEnabled());
    // click() does nothing on a disabled button, so these two must neither write nor show a
    // message, as the counts at the end confirm.
    ControleDaJanela<QPushButton>(aba, "btnSalvar")->click();
    ControleDaJanela<QPushButton>(aba, "btnSalvarAlteracoes")->click();

    lista->setCurrentRow(1);
    // The default shift works on Saturday and Turno 1 doesn't, so this cell tells which one the
    // grid holds.
    QCOMPARE(grade.Linha(5).first(), QStringLiteral("folga"));
    auto* acima = ControleDaJanela<QLineEdit>(aba, "edToleraAcima");
    QCOMPARE(acima->text(), QStringLiteral("00:05"));
    QVERIFY(grade.Editavel());
    QVERIFY(!ControleDaJanela<QPushButton>(aba, "btnSalvar")->isEnabled());
    auto* alteracoes = ControleDaJanela<QPushButton>(aba, "btnSalvarAlteracoes");
    QVERIFY(!alteracoes->isEnabled());
    // Half an hour earlier on Monday turns 08:00 into 08:30, and the total follows at once.
    grade.tabela->item(0, AbaTurnos::PrimeiraHora)->setText(QStringLiteral("07:30"));
    QVERIFY(alteracoes->isEnabled());
    QCOMPARE(grade.Linha(0).last(), QStringLiteral("08:30"));
    // Typing the saved value back disables the button: the tab compares values and doesn't merely
    // note that a cell was touched.
    grade.tabela->item(0, AbaTurnos::PrimeiraHora)->setText(QStringLiteral("08:00"));
    QVERIFY(!alteracoes->isEnabled());
    // The tolerance fields count as changes too, not just the grid.
    acima->setText(QStringLiteral("00:06"));
    QVERIFY(alteracoes->isEnabled());
    // Going to another shift and back reloads from what was saved, so the 00:06 is lost.
    lista->setCurrentRow(0);
    lista->setCurrentRow(1);
    QCOMPARE(acima->text(), QStringLiteral("00:05"));
    QVERIFY(!alteracoes->isEnabled());

    // Started while Turno 1 is shown, so that Saturday off proves the copy comes from the shown
    // shift and not from the default one.
    ControleDaJanela<QPushButton>(aba, "btnNovo")->click();
    QCOMPARE(Itens(*lista).last(), QStringLiteral("Novo turno (não salvo)"));
    QVERIFY(grade.Editavel());
    QVERIFY(!alteracoes->isEnabled());
    QCOMPARE(grade.Linha(5).first(), QStringLiteral("folga"));  // a copy of Turno 1
    // Leaving the new shift removes its entry from the list and brings back the read-only grid.
    lista->setCurrentRow(0);
    QCOMPARE(Itens(*lista), (QStringList{Padrao, QStringLiteral("Turno 1")}));
    QVERIFY(!grade.Editavel());
    // Covers the whole test: dropping typed changes or an unsaved shift happens without a message.
    QCOMPARE(mensagens.mostradas.size(), 0);
    const std::vector<TPontoConf> gravados = RepositorioTurnos(base.conexao(), DetectaLayout(base.conexao())).LeTodos();
    QCOMPARE(gravados.size(), size_t(1));
    // The 00:06 typed earlier never reached the table.
    QCOMPARE(gravados[0].Acima(), 5 * Minuto);
    QCOMPARE(RepositorioAlteracoesGestao(base.conexao()).LeTodas().size(), 0);
}

void TstTurnosGestao::controlesComNomeAcessivel() {
    // One back end is enough, as the names belong to the controls and not to the data.
    BaseTeste base(MotorTeste::SQLite);
    const RelogioTeste relogio(Momento);
    Prepara(base.conexao());
    AbaTurnos aba(base.banco(), Administrador);
    // A new shift opens the grid and its fields for editing, so the names are checked in that
    // state.
    ControleDaJanela<QPushButton>(aba, "btnNovo")->click();
    // Both helpers return lists that must be empty, so a failure can tell which control is at
    // fault.
    QCOMPARE(NomesDiferentesDosRotulos(aba), QStringList());
    QCOMPARE(ControlesSemNome(aba), QStringList());
    QCOMPARE(ControleDaJanela<QTableWidget>(aba, "grade")->accessibleName(), QStringLiteral("Horário da semana"));
    QCOMPARE(ControleDaJanela<QPushButton>(aba, "btnSalvar")->accessibleName(), QStringLiteral("Salvar turno"));
    QCOMPARE(ControleDaJanela<QPushButton>(aba, "btnSalvarAlteracoes")->accessibleName(), QStringLiteral("Salvar alterações"));
    QCOMPARE(ControleDaJanela<QPushButton>(aba, "btnCopiar")->accessibleName(), QStringLiteral("Copiar dia"));
}

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TstTurnosGestao)
#include "tst_turnos_gestao.moc"
