// The treatments of the punches on both back ends: appended only, whatever SQL tries; each
// rule that refuses a treatment, and what it lets through once a treatment is cancelled;
// the treatments in force of a period as the treated day takes them; offices including the
// same minute at once; and vesk-admin tratamento as a user runs it.

#include "CenarioPonto.h"
#include "ExecucaoPrograma.h"
#include "attendance/TratamentosDoPeriodo.h"
#include "record/RegistroDeTratamento.h"
#include "record/RepositorioTratamentos.h"
#include "store/Conexao.h"

#include <QtTest>

// Checks what the register accepts and refuses as a treatment, each time from the same scene built
// fresh on SQLite or PostgreSQL. The small builders make signed treatments, which travel as test
// data or are recorded through Recusa, where an empty answer means recorded. CenaTratada leaves
// three punches and six treatments behind, so the next treatment gets number 7, and many expected
// texts rest on that. Refusals are checked twice: by the message, and by a dump of the table that
// must be the same before and after. The last two tests leave this process, one racing several
// children for the same minutes, the other running the command line.
Q_DECLARE_METATYPE(Tratamento)

namespace {

// Every day of the scene falls in March 2026, so Dia(2) is 2026-03-02, the form the expected rows
// and the straight SQL spell out.
QDate Dia(int dia) { return QDate(2026, 3, dia); }
QDateTime Em(int dia, int hora, int minuto) { return QDateTime(Dia(dia), QTime(hora, minuto)); }

// With the reason and the responsible of every treatment of the scene.
Tratamento Assinado(Tratamento t) {
    // The expected rows and period texts repeat this motive, and aceitos reads the responsible
    // back as maria: changing either here means changing them there.
    t.motivo = QStringLiteral("esqueceu de marcar");
    t.responsavel = QStringLiteral("maria");
    return t;
}

// Seconds in momento are passed on as given, which lets a case ask for 13:00:42.
Tratamento Inclui(const QDateTime& momento, TipoMarcacao sentido = TipoMarcacao::Entrada, int codUsuario = 1) {
    return Assinado({.tipo = TipoTratamento::Inclusao, .codUsuario = codUsuario, .momento = momento, .sentido = sentido});
}
// Carries no employee or day, just the NSR. Disregarding NSR 1 is expected to be stored under
// employee 1 on 2026-03-02, so recording takes both from the punch.
Tratamento Desconsidera(qint64 nsr) { return Assinado({.tipo = TipoTratamento::Desconsideracao, .nsr = nsr}); }
Tratamento PreAssinala(const QDateTime& inicio, const QDateTime& fim) {
    return Assinado({.tipo = TipoTratamento::PreAssinalacao, .codUsuario = 1, .momento = inicio, .fim = fim});
}
// Zero minutes stands for none given: right for an absence such as a falta, refused for a credit
// in the bank of hours.
Tratamento Ausente(const QDate& data, TipoAusencia tipo, int minutos = 0, int codUsuario = 1) {
    return Assinado({.tipo = TipoTratamento::Ausencia, .codUsuario = codUsuario, .data = data, .ausencia = tipo, .minutos = minutos});
}
// Takes the number of a treatment, not an NSR. The two count separately: in the scene number 3 is
// both the inclusion at 17:00 and the punch of the 3rd.
Tratamento Cancela(qint64 id) { return Assinado({.tipo = TipoTratamento::Cancelamento, .cancelado = id}); }

// Works on its own copy, so the treatment the cases start from stays as it was for the next one.
Tratamento ComMotivo(Tratamento t, const QString& motivo) {
    t.motivo = motivo;
    return t;
}

// The error that refuses the treatment; empty when it was recorded.
QString Recusa(Conexao& conexao, Tratamento t) {
    // Catches Erro alone. An exception of an unrelated type goes on to the caller instead of
    // passing for a refusal with a message.
    try {
        RegistraTratamento(conexao, t);
    } catch (const Erro& e) {
        return MensagemDe(e);
    }
    // Qt compares a null and an empty QString as equal, so callers may test this with isEmpty or
    // against QString().
    return {};
}

// The whole table, as the administrator reads it.
QString Tabela(Conexao& conexao) {
    QStringList linhas;
    // Code 0 and no dates must leave the list unfiltered: one accepted case records for employee 2
    // and looks for its row here. A line is id:type:employee:day:motive:cancelled, so the scene's
    // fourth treatment reads 4:5:1:2026-03-02:esqueceu de marcar:3.
    for (const Tratamento& t : RepositorioTratamentos(conexao).Lista(0, std::nullopt, std::nullopt))
        linhas << QStringLiteral("%1:%2:%3:%4:%5:%6").arg(t.id).arg(static_cast<int>(t.tipo)).arg(t.codUsuario)
                      .arg(t.data.toString(Qt::ISODate), t.motivo).arg(t.cancelado);
    // One treatment per line holds because a motive with a line break is refused when recorded.
    // The test of accepted treatments relies on it to split the rows again.
    return linhas.join(QLatin1Char('\n'));
}

// Employee 1 punched at 08:00 and 12:00 on the 2nd (NSR 1, 2) and at 08:00 on the 3rd
// (NSR 3); employee 2 exists. Treatments: 1 includes 13:00 on the 2nd, 2 disregards NSR 2,
// 3 includes 17:00 on the 2nd and 4 cancels it, 5 disregards NSR 3 (the 3rd has no mark
// that counts), 6 includes 10:00 on the 4th.
struct CenaTratada {
    // The order matters: clock, shift and employees come before the punches, and the punches
    // before the treatments that point at them by NSR. Results are kept in members, for confere to
    // report.
    explicit CenaTratada(MotorTeste motor) : c(motor) {
        // Treatments recorded in this process are stamped with this time, and aceitos checks for
        // 2026-03-10T09:00:00.
        c.relogio.Define(Em(10, 9, 0));
        AdicionaTurnoComercial(c.conexao());
        AdicionaUsuario(c.conexao(), Funcionario(1, 1));
        AdicionaUsuario(c.conexao(), Funcionario(2, 1));
        c.carrega();
        const TDateTime dia2 = EncodeDate(2026, 3, 2), dia3 = EncodeDate(2026, 3, 3);
        // The NSRs follow from this order. The && stops at the first punch that is not accepted,
        // leaving batidas false and the later ones unmade.
        batidas = c.bate(1, 0, dia2, HM(8, 0)) && c.bate(1, 1, dia2, HM(12, 0)) && c.bate(1, 0, dia3, HM(8, 0));
        // The place in this list is the number of the treatment: Cancela(3) cancels the third
        // entry, while Desconsidera(3) means the punch with NSR 3. A new entry in the middle would
        // shift both those references and the expected messages.
        for (const Tratamento& t : {Inclui(Em(2, 13, 0)), Desconsidera(2), Inclui(Em(2, 17, 0), TipoMarcacao::Saida), Cancela(3),
                                    Desconsidera(3), Inclui(Em(4, 10, 0))})
            recusas << Recusa(conexao(), t);
    }
    Conexao& conexao() { return c.conexao(); }
    // The scene as it should be: three punches, six treatments.
    void confere() {
        QVERIFY(batidas);
        const RepositorioTratamentos tratamentos(conexao());
        // An NSR leads to its employee and day. NSR 2 and 3 are already disregarded here and are
        // still found, as a treatment leaves the punch itself in place.
        QVERIFY(tratamentos.MarcacaoDoDiario(1) == std::pair(1, Dia(2)));
        QVERIFY(tratamentos.MarcacaoDoDiario(2) == std::pair(1, Dia(2)));
        QVERIFY(tratamentos.MarcacaoDoDiario(3) == std::pair(1, Dia(3)));
        // Six empty texts, one per treatment. Comparing the lists shows which entry was refused
        // and in what words.
        QCOMPARE(recusas, QStringList(6, QString()));
    }

    CenarioPonto c;
    // Stays false unless all three punches were accepted.
    bool batidas = false;
    // One entry per treatment in the order of recording, empty for those recorded.
    QStringList recusas;
};

// A macro because QFETCH declares motor in the test function itself, and the scene must live until
// that function ends. The test's data needs a column named motor. The last statement has no
// semicolon: the caller writes it.
#define CENA_TRATADA(nome) \
    QFETCH(MotorTeste, motor); \
    EXIGE_MOTOR(motor);        \
    CenaTratada nome(motor);   \
    nome.confere()

// In a child: includes, round after round in step with the others, the same minute of
// employee 1; answers how many it recorded. A refusal other than the minute's is a fault.
int IncluiMesmoMinuto(TDatabase& banco, const QStringList& argumentos) {
    // A missing argument reads as 0, which gives no rounds and the answer 0.
    const int rodadas = argumentos.value(0).toInt();
    const qint64 inicio = argumentos.value(1).toLongLong();
    // Opened ahead of the waiting, so that connecting does not eat into the start of the first
    // round.
    banco.Open();
    int gravados = 0;
    for (int rodada = 0; rodada < rodadas; ++rodada) {
        // Each round starts at a time counted from the shared start, 40 ms apart: round 5 at
        // inicio + 200. Sleeping a fixed time after each insert would let the processes drift
        // apart and stop competing.
        const qint64 falta = inicio + rodada * 40 - QDateTime::currentMSecsSinceEpoch();
        // A process running late has a negative falta and goes straight on. Without the test the
        // cast to unsigned would turn it into an enormous sleep.
        if (falta > 0) QThread::msleep(static_cast<unsigned long>(falta));
        // Round 0 asks for 06:00 and round 39 for 06:39, clear of the scene's own marks, the first
        // of which is at 08:00.
        const QString recusa = Recusa(banco.conexao(), Inclui(Em(2, 6, 0).addSecs(60 * rodada)));
        // Losing the minute to another process is the normal outcome and is not counted. Another
        // message ends the child with 200, which lies outside the 0 to 40 the parent accepts.
        if (recusa.isEmpty()) ++gravados;
        else if (!recusa.contains(QStringLiteral("não cabem duas no mesmo minuto"))) return 200;
    }
    return gravados;
}

// Registered while the program's globals are set up, so the name is known before a test starts
// processes by it. The constant also gives that test something to check.
const bool registrada = RegistraTarefa(QStringLiteral("inclui-mesmo-minuto"), IncluiMesmoMinuto);

}  // namespace

// QtTest takes the rows of a test from the slot of the same name ending in _data. Each row builds
// a scene of its own, so rows do not see one another's treatments.
class TstTratamentos : public QObject {
    Q_OBJECT

private slots:
    void bancoRecusaAlterarEApagar_data();
    void bancoRecusaAlterarEApagar();
    void recusas_data();
    void recusas();
    void aceitos_data();
    void aceitos();
    void periodoSemCancelados_data() { AdicionaMotores(); }
    void periodoSemCancelados();
    void mesmoMinutoAoMesmoTempo_data() { AdicionaMotores(); }
    void mesmoMinutoAoMesmoTempo();
    void veskAdmin_data() { AdicionaMotores(); }
    void veskAdmin();
};

// Covers the plain statements on both engines, then each engine's own ways of overwriting or
// emptying a table, which do not look like an UPDATE or a DELETE.
void TstTratamentos::bancoRecusaAlterarEApagar_data() {
    QTest::addColumn<MotorTeste>("motor");
    QTest::addColumn<QString>("sql");
    for (MotorTeste motor : Motores()) {
        LinhaMotor(motor, QStringLiteral("altera o motivo")) << QStringLiteral("UPDATE TRATAMENTOS SET MOTIVO = 'outro' WHERE ID = 1");
        // Row 4 is the cancellation of treatment 3. Clearing its target would quietly put the
        // 17:00 inclusion back in force.
        LinhaMotor(motor, QStringLiteral("desfaz o cancelamento"))
            << QStringLiteral("UPDATE TRATAMENTOS SET CANCELADO = NULL WHERE ID = 4");
        LinhaMotor(motor, QStringLiteral("apaga um")) << QStringLiteral("DELETE FROM TRATAMENTOS WHERE ID = 2");
        LinhaMotor(motor, QStringLiteral("apaga todos")) << QStringLiteral("DELETE FROM TRATAMENTOS");
    }
    const QString colunas = QStringLiteral("INTO TRATAMENTOS (ID, TIPO, COD_USUARIO, DIA, CANCELADO, MOTIVO, RESPONSAVEL, GRAVACAO)");
    // REPLACE removes the row in the way before inserting. SQLite fires delete triggers for that
    // only when recursive triggers are on, so refusing DELETE does not by itself cover this case.
    LinhaMotor(MotorTeste::SQLite, QStringLiteral("substitui pelo id"))
        << QStringLiteral("INSERT OR REPLACE %1 VALUES (1, 1, 1, '2026-03-02', NULL, 'outro', 'x', 'x')").arg(colunas);
    // Number 7 is free, so nothing clashes on the id. The clash aimed at is CANCELADO 3, which row
    // 4 already holds: replacing by that key would drop the existing cancellation.
    LinhaMotor(MotorTeste::SQLite, QStringLiteral("substitui o cancelamento"))
        << QStringLiteral("INSERT OR REPLACE %1 VALUES (7, 5, 1, '2026-03-02', 3, 'outro', 'x', 'x')").arg(colunas);
    // PostgreSQL does not fire row or DELETE triggers on TRUNCATE, so it has to be refused in its
    // own right.
    LinhaMotor(MotorTeste::PostgreSQL, QStringLiteral("esvazia")) << QStringLiteral("TRUNCATE TRATAMENTOS");
    // Starts as an insert and, as id 1 exists, turns into an update of that row.
    LinhaMotor(MotorTeste::PostgreSQL, QStringLiteral("insere por cima"))
        << QStringLiteral("INSERT %1 VALUES (1, 1, 1, '2026-03-02', NULL, 'outro', 'x', 'x') ON CONFLICT (ID) DO UPDATE SET "
                          "MOTIVO = 'outro'").arg(colunas);
}

// Straight SQL of whoever holds the file or the tables: refused by the database itself.
void TstTratamentos::bancoRecusaAlterarEApagar() {
    QFETCH(QString, sql);
    CENA_TRATADA(cena);
    const QString antes = Tabela(cena.conexao());
    try {
        cena.c.base.executa(sql);
        // Reached when the statement ran without an exception.
        QFAIL("o banco aceitou");
    } catch (const std::exception& e) {
        // Any standard exception is caught, so the text is what tells the intended refusal from,
        // say, a syntax error or a wrong column name in the statement.
        QVERIFY2(MensagemDe(e).contains(TextoTratamentosImutaveis), e.what());
    }
    // An error alone does not prove that nothing changed, so the rows are compared too.
    QCOMPARE(Tabela(cena.conexao()), antes);
}

void TstTratamentos::recusas_data() {
    QTest::addColumn<MotorTeste>("motor");
    QTest::addColumn<Tratamento>("tratamento");
    QTest::addColumn<QString>("mensagem");
    // Adds the case once per engine, with the same words expected from both.
    const auto caso = [](const char* nome, const Tratamento& t, const QString& mensagem) {
        for (MotorTeste motor : Motores()) LinhaMotor(motor, QString::fromUtf8(nome)) << t << mensagem;
    };
    const Tratamento livre = Inclui(Em(5, 9, 0));  // nothing against it but what each case changes
    // Blanks alone count as no motive.
    caso("sem motivo", ComMotivo(livre, QStringLiteral("   ")), QStringLiteral("Informe o motivo."));
    // One character over the limit. The case of exactly 150 is among the accepted ones.
    caso("motivo longo", ComMotivo(livre, QString(151, u'a')), QStringLiteral("O motivo passa de 150 caracteres (tem 151)."));
    caso("motivo em duas linhas", ComMotivo(livre, QStringLiteral("atraso\ndo ônibus")),
         QStringLiteral("O motivo tem uma quebra de linha: escreva-o numa linha só."));
    // U+2028 is the Unicode line separator: it breaks the line without being a newline character,
    // so looking for \n alone would let it through.
    caso("motivo com separador de linha", ComMotivo(livre, QStringLiteral("atraso\u2028do ônibus")),
         QStringLiteral("O motivo tem uma quebra de linha: escreva-o numa linha só."));
    // In the literal \a is a complete escape for U+0007, and the letters after it are ordinary
    // text.
    caso("motivo com controle", ComMotivo(livre, QStringLiteral("atraso\adó")),
         QStringLiteral("O motivo tem um caractere de controle (U+0007)."));
    caso("motivo com barra", ComMotivo(livre, QStringLiteral("atraso | ônibus")),
         QStringLiteral("O motivo tem \"|\", que separa os campos dos arquivos do registro."));
    // U+202E makes the text after it display from right to left, so a reader would see something
    // other than what is stored.
    caso("motivo que vira o texto", ComMotivo(livre, QStringLiteral("atraso \u202Esubinô")),
         QStringLiteral("O motivo tem um caractere que muda a direção do texto (U+202E)."));
    Tratamento semResponsavel = livre;
    semResponsavel.responsavel = QStringLiteral(" ");
    caso("sem responsável", semResponsavel, QStringLiteral("Informe o responsável."));
    caso("empregado desconhecido", Inclui(Em(5, 9, 0), TipoMarcacao::Entrada, 99),
         QStringLiteral("Não há usuário cadastrado com o código 99."));
    caso("ausência de empregado desconhecido", Ausente(Dia(9), TipoAusencia::FaltaInjustificada, 0, 99),
         QStringLiteral("Não há usuário cadastrado com o código 99."));
    // Asked for as an exit, yet refused in the same words as the entries below: the message speaks
    // of the minute, not of the direction.
    caso("no minuto de uma batida", Inclui(Em(2, 8, 0), TipoMarcacao::Saida),
         QStringLiteral("O empregado 1 já tem uma marcação em 02/03/2026 08:00: não cabem duas no mesmo minuto."));
    // The punch at 12:00 is NSR 2, disregarded by treatment 2, and it still occupies its minute. A
    // cancelled inclusion does not: see 17:00 among the accepted ones.
    caso("no minuto de uma batida desconsiderada", Inclui(Em(2, 12, 0)),
         QStringLiteral("O empregado 1 já tem uma marcação em 02/03/2026 12:00: não cabem duas no mesmo minuto."));
    // 13:00:42 meets treatment 1 at 13:00, since marks are compared by the minute.
    caso("no minuto de uma incluída, segundos à parte", Inclui(Em(2, 13, 0).addSecs(42)),
         QStringLiteral("O empregado 1 já tem uma marcação em 02/03/2026 13:00: não cabem duas no mesmo minuto."));
    caso("NSR desconhecido", Desconsidera(99), QStringLiteral("Não há marcação de ponto com o NSR 99 no registro."));
    // The first 2 in the message is the NSR, the second the treatment that disregarded it. They
    // are equal by the order of the scene.
    caso("NSR já desconsiderado", Desconsidera(2), QStringLiteral("A marcação de NSR 2 já está desconsiderada (tratamento 2)."));
    caso("intervalo ao contrário", PreAssinala(Em(5, 13, 0), Em(5, 12, 0)),
         QStringLiteral("O fim do intervalo pré-assinalado (05/03/2026 12:00) precisa vir depois do início (05/03/2026 13:00)."));
    // From 12:00:00 to 12:00:30 the end is later by the seconds, but both fall in the minute
    // 12:00, so the interval counts as empty.
    caso("intervalo vazio", PreAssinala(Em(5, 12, 0), Em(5, 12, 0).addSecs(30)),
         QStringLiteral("O fim do intervalo pré-assinalado (05/03/2026 12:00) precisa vir depois do início (05/03/2026 12:00)."));
    // The 2nd keeps the punch at 08:00 and the inclusion at 13:00, although NSR 2 is disregarded.
    caso("falta num dia com batidas", Ausente(Dia(2), TipoAusencia::FaltaInjustificada),
         QStringLiteral("O empregado 1 tem marcações em 02/03/2026: o dia não pode ser lançado como falta injustificada."));
    // The 4th has no punch at all. Treatment 6 alone makes it a day with marks.
    caso("descanso num dia com marcação incluída", Ausente(Dia(4), TipoAusencia::DescansoSemanal),
         QStringLiteral("O empregado 1 tem marcações em 04/03/2026: o dia não pode ser lançado como descanso semanal."));
    // The builder leaves the minutes at 0, just below the range. Its top, 1440, is the 24 hours of
    // a day.
    caso("crédito sem minutos", Ausente(Dia(9), TipoAusencia::CreditoBancoHoras),
         QStringLiteral("Informe os minutos do lançamento no banco de horas (de 1 a 1440)."));
    // The 9th has no marks, so the 60 minutes are the one thing wrong with this absence.
    caso("falta com minutos", Ausente(Dia(9), TipoAusencia::FaltaInjustificada, 60),
         QStringLiteral("Só os lançamentos no banco de horas levam minutos."));
    caso("cancela o desconhecido", Cancela(99), QStringLiteral("Não há tratamento de número 99."));
    // Treatment 4 is itself a cancellation. What was cancelled returns through a new treatment, as
    // periodoSemCancelados shows.
    caso("cancela um cancelamento", Cancela(4), QStringLiteral("O tratamento 4 é um cancelamento: não pode ser cancelado."));
    caso("cancela duas vezes", Cancela(3), QStringLiteral("O tratamento 3 já foi cancelado (tratamento 4)."));
}

// Each refusal in its words, and nothing recorded.
void TstTratamentos::recusas() {
    QFETCH(Tratamento, tratamento);
    QFETCH(QString, mensagem);
    CENA_TRATADA(cena);
    const QString antes = Tabela(cena.conexao());
    // The whole message is compared, so a case stopped by a rule other than the one it is meant
    // for fails here.
    QCOMPARE(Recusa(cena.conexao(), tratamento), mensagem);
    QCOMPARE(Tabela(cena.conexao()), antes);
}

// Many of these are the near neighbours of a refused case, so that a rule made too wide shows up
// as well as one made too narrow.
void TstTratamentos::aceitos_data() {
    QTest::addColumn<MotorTeste>("motor");
    QTest::addColumn<Tratamento>("tratamento");
    QTest::addColumn<QString>("gravado");  // what the table then holds as its row 7
    const auto caso = [](const char* nome, const Tratamento& t, const QString& gravado) {
        for (MotorTeste motor : Motores()) LinhaMotor(motor, QString::fromUtf8(nome)) << t << gravado;
    };
    // Treatment 3 held this minute until treatment 4 cancelled it, which frees it again.
    caso("no minuto de uma incluída cancelada", Inclui(Em(2, 17, 0)), QStringLiteral("7:1:1:2026-03-02:esqueceu de marcar:0"));
    // Minutes that touch do not clash: 08:01 stands beside the punch at 08:00.
    caso("um minuto depois de uma batida", Inclui(Em(2, 8, 1)), QStringLiteral("7:1:1:2026-03-02:esqueceu de marcar:0"));
    // Employee 1 punched at 08:00. The minute is taken per employee, so employee 2 can have it.
    caso("no minuto de uma batida de outro", Inclui(Em(2, 8, 0), TipoMarcacao::Entrada, 2), QStringLiteral("7:1:2:2026-03-02:esqueceu de marcar:0"));
    // The only punch of the 3rd is NSR 3, disregarded by treatment 5, so the day has no mark left
    // to stand against the falta.
    caso("falta num dia de batida desconsiderada", Ausente(Dia(3), TipoAusencia::FaltaInjustificada),
         QStringLiteral("7:4:1:2026-03-03:esqueceu de marcar:0"));
    // A credit may share a day with marks, unlike the falta refused for this same 2nd.
    caso("crédito num dia trabalhado", Ausente(Dia(2), TipoAusencia::CreditoBancoHoras, 90), QStringLiteral("7:4:1:2026-03-02:esqueceu de marcar:0"));
    caso("desconsidera uma batida", Desconsidera(1), QStringLiteral("7:2:1:2026-03-02:esqueceu de marcar:0"));
    // The row ends in 2, the treatment cancelled, and takes over that treatment's employee and
    // day.
    caso("cancela uma desconsideração", Cancela(2), QStringLiteral("7:5:1:2026-03-02:esqueceu de marcar:2"));
    // By the clock alone 00:30 comes before 23:30. The order holds because the dates are compared
    // too, and the row is filed under the day of the start.
    caso("intervalo que vira o dia", PreAssinala(Em(5, 23, 30), Em(6, 0, 30)), QStringLiteral("7:3:1:2026-03-05:esqueceu de marcar:0"));
    // The blanks around the motive are gone from the stored row, while the accents and the dash
    // come back as typed.
    caso("motivo com acentos e espaços em volta", ComMotivo(Inclui(Em(5, 9, 0)), QStringLiteral("  ônibus atrasou — ç  ")),
         QStringLiteral("7:1:1:2026-03-05:ônibus atrasou — ç:0"));
    // The emoji takes two UTF-16 units, so size() gives 2 + 149 = 151. A limit checked with size()
    // would refuse this motive.
    const QString longo = QStringLiteral("\U0001F600") + QString(149, u'x');  // 150 characters, 151 halves
    caso("motivo de 150 caracteres", ComMotivo(Inclui(Em(5, 9, 0)), longo), QStringLiteral("7:1:1:2026-03-05:%1:0").arg(longo));
}

// What a faulty rule would refuse: recorded as row 7, with the employee and day of what
// it points at.
void TstTratamentos::aceitos() {
    QFETCH(Tratamento, tratamento);
    QFETCH(QString, gravado);
    CENA_TRATADA(cena);
    QCOMPARE(Recusa(cena.conexao(), tratamento), QString());
    // Taking the last line as the new row needs the list to come in the order of the numbers, not
    // of the days.
    QCOMPARE(Tabela(cena.conexao()).split(QLatin1Char('\n')).last(), gravado);
    // Read without a check for absence: the comparison above has already left the test if row 7 is
    // not there.
    const Tratamento lido = *RepositorioTratamentos(cena.conexao()).Le(7);
    QCOMPARE(lido.responsavel, QStringLiteral("maria"));
    // Compares down to the second and leaves open whatever the stamp holds after it.
    QVERIFY2(lido.gravacao.startsWith(QStringLiteral("2026-03-10T09:00:00")), qPrintable(lido.gravacao));
}

// Only what is in force, of the employee and the period: neither the cancelled nor the
// cancellations, nor another employee's, nor a day outside.
void TstTratamentos::periodoSemCancelados() {
    CENA_TRATADA(cena);
    // These become treatments 7 to 13, so Cancela(9) hits the falta of the 6th. The inclusion for
    // employee 2, the one on the 7th and the rest day on the 1st are there to be left out.
    for (const Tratamento& t : {PreAssinala(Em(5, 12, 0), Em(5, 13, 0)), Ausente(Dia(2), TipoAusencia::CreditoBancoHoras, 60),
                                Ausente(Dia(6), TipoAusencia::FaltaInjustificada), Cancela(9), Inclui(Em(2, 9, 0), TipoMarcacao::Entrada, 2),
                                Inclui(Em(7, 9, 0)), Ausente(Dia(1), TipoAusencia::DescansoSemanal)})
        QCOMPARE(Recusa(cena.conexao(), t), QString());

    // Both ends belong to the period: the 2nd gives marks here and the 6th is found on its own
    // further down, while the 1st and the 7th lie one day outside.
    const Tratamentos lidos = TratamentosDoPeriodo(cena.conexao(), 1, Dia(2), Dia(6));
    QStringList texto;
    // The cancelled 17:00 and employee 2's 09:00 on the 2nd would show up in this list if they got
    // through.
    for (const MarcacaoIncluida& m : lidos.incluidas) texto << m.momento.toString(Qt::ISODate) + QLatin1Char(' ') + m.motivo;
    QCOMPARE(texto, QStringList({QStringLiteral("2026-03-02T13:00:00 esqueceu de marcar"),
                                 QStringLiteral("2026-03-04T10:00:00 esqueceu de marcar")}));
    texto.clear();
    // These numbers are NSRs, not treatments: they come from treatments 2 and 5.
    for (const Desconsideracao& d : lidos.desconsideradas) texto << QString::number(d.nsr) + QLatin1Char(' ') + d.motivo;
    QCOMPARE(texto, QStringList({QStringLiteral("2 esqueceu de marcar"), QStringLiteral("3 esqueceu de marcar")}));
    QCOMPARE(lidos.intervalos.size(), 1);
    QCOMPARE(lidos.intervalos[0].inicio, Em(5, 12, 0));
    QCOMPARE(lidos.intervalos[0].fim, Em(5, 13, 0));
    // The credit of the 2nd is left. The falta of the 6th lies within the period but was
    // cancelled.
    QCOMPARE(lidos.ausencias.size(), 1);
    QCOMPARE(lidos.ausencias[0].data, Dia(2));
    QCOMPARE(lidos.ausencias[0].tipo, TipoAusencia::CreditoBancoHoras);
    QCOMPARE(lidos.ausencias[0].minutos, 60);
    QCOMPARE(lidos.ausencias[0].motivo, QStringLiteral("esqueceu de marcar"));

    // a cancelled absence comes back only as a new treatment
    QCOMPARE(Recusa(cena.conexao(), Ausente(Dia(6), TipoAusencia::FaltaInjustificada)), QString());
    // Exactly one: the cancelled falta of the 6th stays out and the one just recorded comes in.
    QCOMPARE(TratamentosDoPeriodo(cena.conexao(), 1, Dia(6), Dia(6)).ausencias.size(), 1);
}

// Several offices including the same minute of the same employee at once, round after
// round: exactly one of them records it each time.
void TstTratamentos::mesmoMinutoAoMesmoTempo() {
    QVERIFY(registrada);
    CENA_TRATADA(cena);
    // The rounds fill minutes from 06:00, and the counts below look before 07:00, so no more than
    // 60 would fit.
    constexpr int processos = 3, rodadas = 40;
    // Three seconds ahead, to give the children time to start and open the database before round
    // 0.
    const QString inicio = QString::number(QDateTime::currentMSecsSinceEpoch() + 3000);
    // The same arguments for each process, so they all aim at the same minutes from the same
    // start.
    const QList<int> gravados = ExecutaEmProcessos(QStringLiteral("inclui-mesmo-minuto"), cena.c.base.pasta(),
                                                   QList<QStringList>(processos, {QString::number(rodadas), inicio}));
    int total = 0;
    for (const int g : gravados) {
        // Turns away the 200 of an unexpected refusal before it can enter the sum.
        QVERIFY2(g >= 0 && g <= rodadas, qPrintable(QStringLiteral("saída %1").arg(g)));
        total += g;
    }
    // Less than 40 means a minute that nobody got, more means a minute recorded twice.
    QCOMPARE(total, rodadas);
    // The moments are compared as text: 2026-03-02T06:39 sorts before 2026-03-02T07, while the
    // scene's 13:00 and 17:00 of that day sort after it.
    QCOMPARE(cena.c.base.texto(QStringLiteral("SELECT COUNT(*) FROM TRATAMENTOS WHERE DIA = '2026-03-02' AND MOMENTO < '2026-03-02T07'")),
             QString::number(rodadas));
    // With 40 rows counted above, 40 different moments mean that no minute repeats and none is
    // missing.
    QCOMPARE(cena.c.base.texto(QStringLiteral("SELECT COUNT(DISTINCT MOMENTO) FROM TRATAMENTOS WHERE MOMENTO < '2026-03-02T07'")),
             QString::number(rodadas));
}

// vesk-admin tratamento, run as the user runs it.
void TstTratamentos::veskAdmin() {
    CENA_TRATADA(cena);
    const QString pasta = cena.c.base.pasta();
    const auto admin = [&](const QString& acao, const QStringList& opcoes) {
        return VeskAdmin(QStringList{QStringLiteral("tratamento"), acao, pasta} + opcoes);
    };
    // The later variations change this list by position: 5 is the direction and 7 the motive.
    const QStringList incluir{QStringLiteral("--codigo"), QStringLiteral("1"), QStringLiteral("--momento"),
                              QStringLiteral("2026-03-05 12:00"), QStringLiteral("--sentido"), QStringLiteral("saida"),
                              QStringLiteral("--motivo"), QStringLiteral("saiu para o almoço sem marcar"),
                              QStringLiteral("--responsavel"), QStringLiteral("joana")};
    Execucao e = admin(QStringLiteral("incluir"), incluir);
    QVERIFY2(e.codigo == 0, qPrintable(e.erro));
    QCOMPARE(e.saida, QStringLiteral("Tratamento 7 gravado: inclusão de saída às 12:00 do empregado 1 em 05/03/2026.\n"));

    // The same command again finds its minute taken by treatment 7.
    e = admin(QStringLiteral("incluir"), incluir);
    QCOMPARE(e.codigo, 1);
    QVERIFY2(e.erro.endsWith(QStringLiteral("\nvesk-admin: O empregado 1 já tem uma marcação em 05/03/2026 12:00: não cabem "
                                            "duas no mesmo minuto.\n")),
             qPrintable(e.erro));
    // 12:00 is still taken by treatment 7, yet the complaint expected is about the bar: the motive
    // is checked ahead of the minute.
    QStringList comBarra = incluir;
    comBarra[5] = QStringLiteral("entrada");
    comBarra[7] = QStringLiteral("almoço | sem marcar");
    e = admin(QStringLiteral("incluir"), comBarra);
    QCOMPARE(e.codigo, 1);
    QVERIFY2(e.erro.contains(QStringLiteral("\"|\"")), qPrintable(e.erro));
    // Replaces within a copy, as replaceInStrings changes the list it is called on. The direction
    // is the one element that contains saida.
    e = admin(QStringLiteral("incluir"), QStringList(incluir).replaceInStrings(QStringLiteral("saida"), QStringLiteral("meio")));
    QVERIFY2(e.erro.endsWith(QStringLiteral("vesk-admin: --sentido deve ser entrada|saida, não \"meio\".\n")), qPrintable(e.erro));

    // The date is given as day/month/year here, while --momento above took year-month-day.
    e = admin(QStringLiteral("ausencia"), {QStringLiteral("--codigo"), QStringLiteral("1"), QStringLiteral("--data"),
                                           QStringLiteral("06/03/2026"), QStringLiteral("--tipo"), QStringLiteral("credito"),
                                           QStringLiteral("--minutos"), QStringLiteral("45"), QStringLiteral("--motivo"),
                                           QStringLiteral("hora extra autorizada"), QStringLiteral("--responsavel"),
                                           QStringLiteral("joana")});
    QCOMPARE(e.saida, QStringLiteral("Tratamento 8 gravado: crédito no banco de horas: 45 min do empregado 1 em 06/03/2026.\n"));

    e = admin(QStringLiteral("cancelar"), {QStringLiteral("--id"), QStringLiteral("7"), QStringLiteral("--motivo"),
                                           QStringLiteral("voltou a tempo"), QStringLiteral("--responsavel"), QStringLiteral("joana")});
    QCOMPARE(e.saida, QStringLiteral("Tratamento 9 gravado: cancelamento do tratamento 7 do empregado 1 em 05/03/2026.\n"));
    // Leaves out --responsavel, and the refusal is still that of the second cancellation: the
    // missing option does not stop the command sooner.
    e = admin(QStringLiteral("cancelar"), {QStringLiteral("--id"), QStringLiteral("7"), QStringLiteral("--motivo"),
                                           QStringLiteral("de novo")});
    QVERIFY2(e.erro.endsWith(QStringLiteral("vesk-admin: O tratamento 7 já foi cancelado (tratamento 9).\n")), qPrintable(e.erro));

    // Starting on the 5th skips the scene's treatments, which fall on the 2nd to the 4th, and
    // leaves 7, 8 and 9.
    e = admin(QStringLiteral("listar"), {QStringLiteral("--codigo"), QStringLiteral("1"), QStringLiteral("--de"),
                                         QStringLiteral("05/03/2026"), QStringLiteral("--ate"), QStringLiteral("31/03/2026")});
    QCOMPARE(e.codigo, 0);
    const QStringList linhas = e.saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A heading and three treatments. Checked first, as the lines are then taken by index.
    QCOMPARE(linhas.size(), 4);
    QVERIFY2(linhas[0].contains(QStringLiteral("Tratamento")), qPrintable(e.saida));
    // A cancelled treatment stays in the list, marked with the number of the one that cancelled
    // it.
    QVERIFY2(linhas[1].contains(QStringLiteral("    7  05/03/2026          1  inclusão de saída às 12:00 (cancelado: 9)")) &&
                 linhas[1].contains(QStringLiteral("saiu para o almoço sem marcar [joana, 2026-")),
             qPrintable(e.saida));
    QVERIFY2(linhas[2].contains(QStringLiteral("    8  06/03/2026          1  crédito no banco de horas: 45 min")), qPrintable(e.saida));
    // Listed under the 5th, the day of treatment 7, which is why the filter by date finds it.
    QVERIFY2(linhas[3].contains(QStringLiteral("    9  05/03/2026          1  cancelamento do tratamento 7")), qPrintable(e.saida));

    e = admin(QStringLiteral("listar"), {QStringLiteral("--codigo"), QStringLiteral("2")});
    QCOMPARE(e.saida, QStringLiteral("Nenhum tratamento.\n"));
    e = admin(QStringLiteral("listar"), {});  // of everyone, of always: the scene's six and these three
    // Counts line ends: one for the heading and nine for the treatments, the cancelled ones
    // included.
    QCOMPARE(e.saida.count(QLatin1Char('\n')), 1 + 9);
}

VOZER_TESTE_MAIN(TstTratamentos)
#include "tst_tratamentos.moc"
