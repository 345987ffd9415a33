// The punch rules that need no database: late and early tests, day totals, credit and
// debit with their margin, the slot analysis, the values a punch writes, the rows the
// filter selects, weekday names and the start of the summary period.

#include "TurnosTeste.h"
#include "FalhaDe.h"
#include "RelogioTeste.h"

#include <QtTest>
#include <optional>

namespace {

// Monday 15 March 2004.
QDate Segunda() { return QDate(2004, 3, 15); }

// Builds a punch with every field the rules read already filled in. The weekday is derived from
// the date, counting Sunday as 1, so this Monday is stored as 2. Turno 1 has to match the shift
// that ComTurno1 puts in the schedule. The slot is not range-checked here, which lets a test pass
// 6 on purpose.
TPonto PontoDe(int marcacao, qint64 hora) {
    TPonto ponto;
    ponto.CodUsuario = 12;
    ponto.Marcacao = static_cast<quint8>(marcacao);
    ponto.Hora = hora;
    ponto.Data = Segunda();
    ponto.DiaSemana = static_cast<quint8>(DayOfWeek(ponto.Data));
    ponto.Turno = 1;
    return ponto;
}

}  // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data, once per row. No state is kept between tests: each one builds its own schedule and
// punch, so they can run alone or in any order.
class TstPontoRegras : public QObject {
    Q_OBJECT

private slots:

    void verificaHorario_data();
    void verificaHorario();
    void bandeirasNuncaVoltamAFalso();
    void extrasNaoMudamBandeiras();

    void calculaTotalDia_data();
    void calculaTotalDia();

    void calculaCreditoDebito_data();
    void calculaCreditoDebito();

    void diaCompletoPassoAPasso();
    void valoresDeInsercaoEAtualizacao();
    void marcacaoForaDaFaixaNaoMudaNada();
    void turnoSemHorarioEhFalhaDeAnalise_data();
    void turnoSemHorarioEhFalhaDeAnalise();

    void nomeDiaSemana_data();
    void nomeDiaSemana();

    void inicioPeriodoResumo_data();
    void inicioPeriodoResumo();
    void periodosSeguidosSemSobreposicaoNemLacuna();
    void inicioPeriodoResumoNaoNumerico();

    void montaConsultaPontos_data();
    void montaConsultaPontos();
};

// The shift's times are 08:00, 12:00, 14:00 and 18:00 for slots 0 to 3. A punch is late only when
// it is strictly after the scheduled time plus the upper tolerance, and early only when strictly
// before the scheduled time minus the lower one. With ten minutes, 08:10:00.000 is still on time.
void TstPontoRegras::verificaHorario_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<qint64>("acima");
    QTest::addColumn<qint64>("abaixo");
    QTest::addColumn<qint64>("hora");
    QTest::addColumn<bool>("atrasado");
    QTest::addColumn<bool>("adiantado");

    const qint64 dez = HM(0, 10);
    QTest::newRow("dentro da tolerância de atraso") << 0 << dez << qint64{0} << HM(8, 9, 59) << false << false;
    QTest::newRow("além da tolerância de atraso") << 0 << dez << qint64{0} << HM(8, 10, 1) << true << false;
    QTest::newRow("exatamente no limite de atraso") << 0 << dez << qint64{0} << HM(8, 10, 0, 0) << false << false;
    // Guards the precision of the comparison: if times were cut to whole seconds, 08:10:00.400
    // would equal the limit and pass as on time.
    QTest::newRow("limite de atraso mais 400 ms") << 0 << dez << qint64{0} << HM(8, 10, 0, 400) << true << false;
    QTest::newRow("dentro da tolerância de adiantamento") << 0 << qint64{0} << dez << HM(7, 50, 1) << false << false;
    QTest::newRow("além da tolerância de adiantamento") << 0 << qint64{0} << dez << HM(7, 49, 59) << false << true;
    QTest::newRow("exatamente no limite de adiantamento") << 0 << qint64{0} << dez << HM(7, 50, 0, 0) << false << false;
    QTest::newRow("limite de adiantamento menos 1 ms") << 0 << qint64{0} << dez << HM(7, 49, 59, 999) << false << true;
    QTest::newRow("sem tolerância, 1 ms de atraso") << 0 << qint64{0} << qint64{0} << HM(8, 0, 0, 1) << true << false;
    QTest::newRow("sem tolerância, na hora") << 0 << qint64{0} << qint64{0} << HM(8, 0) << false << false;
    // The flags follow the clock, not the kind of slot: leaving at 11:49 is before 12:00 minus 10
    // minutes, so it is early, just as an entry would be.
    QTest::newRow("saída antes da hora marca adiantado") << 1 << dez << dez << HM(11, 49) << false << true;
    QTest::newRow("saída depois da hora marca atrasado") << 3 << dez << dez << HM(18, 11) << true << false;
    QTest::newRow("segunda entrada atrasada") << 2 << dez << dez << HM(14, 10, 1) << true << false;
}

void TstPontoRegras::verificaHorario() {
    QFETCH(int, slot);
    QFETCH(qint64, acima);
    QFETCH(qint64, abaixo);
    QFETCH(qint64, hora);
    // The tolerances belong to the shift, so each row needs its own schedule. The punch then goes
    // through the whole analysis, which shows that the late and early test is reached from there.
    const Escala escala = ComTurno1(TurnoComercial(acima, abaixo));
    TPonto ponto = PontoDe(slot, hora);
    QCOMPARE(AnalisaDefasagem(escala, ponto).isEmpty(), false);
    QTEST(ponto.Atrasado, "atrasado");
    QTEST(ponto.Adiantado, "adiantado");
}

void TstPontoRegras::bandeirasNuncaVoltamAFalso() {
    const Escala escala = ComTurno1(TurnoComercial());
    TPonto ponto = PontoDe(0, HM(8, 0));
    // Both flags are set by hand before an exactly punctual punch. The check may only raise them,
    // because they describe the whole day: a punctual exit must not erase a late entry.
    ponto.Atrasado = ponto.Adiantado = true;
    VerificaHorario(escala, 0, 0, ponto);
    QVERIFY(ponto.Atrasado);
    QVERIFY(ponto.Adiantado);
}

void TstPontoRegras::extrasNaoMudamBandeiras() {
    const Escala escala = ComTurno1(TurnoComercial());
    for (int slot : {4, 5}) {
        // 23:59 is later than every scheduled time of the shift, so a flag would appear if an
        // extra slot were compared with any of them. The non-empty column name shows that the
        // punch was still accepted.
        TPonto ponto = PontoDe(slot, HM(23, 59));
        QVERIFY(!AnalisaDefasagem(escala, ponto).isEmpty());
        QVERIFY(!ponto.Atrasado);
        QVERIFY(!ponto.Adiantado);
    }
}

// The column names the slot just punched and decides how many pairs are added: SAIDA1 counts the
// first pair, SAIDA2 the first two, EXTRA2 all three. A pair with either side missing adds
// nothing.
void TstPontoRegras::calculaTotalDia_data() {
    QTest::addColumn<QList<qint64>>("batidas");  // Entrada1 .. Extra2, 0 = no punch
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<qint64>("total");

    // Zero stands for a missing punch, and it is also the value of midnight, so the two cannot be
    // told apart.
    const qint64 z = 0;
    QTest::newRow("par 1") << QList<qint64>{HM(8, 0), HM(12, 0), z, z, z, z} << "SAIDA1" << HM(4, 0);
    QTest::newRow("pares 1 e 2")
        << QList<qint64>{HM(8, 0), HM(12, 0), HM(14, 0), HM(18, 0), z, z} << "SAIDA2" << HM(8, 0);
    // All four punches are present, yet the result is 4 hours and not 8: the sum stops at the pair
    // that the column closes, whatever later slots hold.
    QTest::newRow("saida1 de novo depois da saida2 conta só o par 1")
        << QList<qint64>{HM(8, 0), HM(12, 0), HM(14, 0), HM(18, 0), z, z} << "SAIDA1" << HM(4, 0);
    QTest::newRow("três pares")
        << QList<qint64>{HM(8, 0), HM(12, 0), HM(14, 0), HM(18, 0), HM(19, 0), HM(20, 30)} << "EXTRA2"
        << HM(9, 30);
    // Without the check for a missing entry, 20:30 would be counted from zero and add twenty and a
    // half hours to the 8 already there.
    QTest::newRow("extra2 sem extra1 não soma")
        << QList<qint64>{HM(8, 0), HM(12, 0), HM(14, 0), HM(18, 0), z, HM(20, 30)} << "EXTRA2" << HM(8, 0);
    QTest::newRow("saida1 sem entrada1") << QList<qint64>{z, HM(12, 0), z, z, z, z} << "SAIDA1" << qint64{0};
    // An exit earlier than its entry is taken as falling on the next day: 06:00 minus 22:00 is -16
    // hours, and adding 24 gives 8.
    QTest::newRow("passando da meia-noite") << QList<qint64>{HM(22, 0), HM(6, 0), z, z, z, z} << "SAIDA1"
                                            << HM(8, 0);
    // Entrada1 at midnight reads as missing, so the first pair is dropped although 00:00 to 04:00
    // would be 4 hours. The expected 4 hours come from the second pair alone, 05:00 to 09:00.
    QTest::newRow("batida às 00:00:00 conta como ausente")
        << QList<qint64>{z, HM(4, 0), HM(5, 0), HM(9, 0), z, z} << "SAIDA2" << HM(4, 0);
    QTest::newRow("exemplo de segunda-feira")
        << QList<qint64>{HM(8, 3, 12), HM(12, 1, 5), z, z, z, z} << "SAIDA1" << HM(3, 57, 53);
}

void TstPontoRegras::calculaTotalDia() {
    QFETCH(QList<qint64>, batidas);
    QFETCH(QString, coluna);
    QFETCH(qint64, total);
    // The total depends on the six punch times and the column only, so no shift, date or employee
    // is filled in.
    TPonto ponto;
    ponto.Entrada1 = batidas[0];
    ponto.Saida1 = batidas[1];
    ponto.Entrada2 = batidas[2];
    ponto.Saida2 = batidas[3];
    ponto.Extra1 = batidas[4];
    ponto.Extra2 = batidas[5];
    CalculaTotalDia(ponto, coluna);
    QCOMPARE(ponto.TotalDia, total);
}

// With a tolerance of 5 minutes the margin is 20. A difference of exactly 20 minutes counts as
// nothing, while 21 minutes count in full and not just the 1 minute beyond the margin. At most one
// of credit and debit is non-zero.
void TstPontoRegras::calculaCreditoDebito_data() {
    QTest::addColumn<qint64>("tolerancia");  // both tolerances; the margin is four times it
    QTest::addColumn<qint64>("previsto");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<qint64>("credito");
    QTest::addColumn<qint64>("debito");

    const qint64 cinco = HM(0, 5);
    QTest::newRow("dentro da margem por cima") << cinco << HM(8, 0) << HM(8, 20) << qint64{0} << qint64{0};
    QTest::newRow("passou a margem: conta a diferença toda") << cinco << HM(8, 0) << HM(8, 21) << HM(0, 21) << qint64{0};
    QTest::newRow("dentro da margem por baixo") << cinco << HM(8, 0) << HM(7, 40) << qint64{0} << qint64{0};
    QTest::newRow("abaixo da margem") << cinco << HM(8, 0) << HM(7, 39) << qint64{0} << HM(0, 21);
    QTest::newRow("sem tolerância, meio dia") << qint64{0} << HM(8, 0) << HM(4, 0) << qint64{0} << HM(4, 0);
    QTest::newRow("sem tolerância, exato") << qint64{0} << HM(8, 0) << HM(8, 0) << qint64{0} << qint64{0};
    QTest::newRow("sem tolerância, 1 s a mais") << qint64{0} << HM(8, 0) << HM(8, 0, 1) << HM(0, 0, 1) << qint64{0};
    QTest::newRow("total zero: débito do dia inteiro") << qint64{0} << HM(8, 0) << qint64{0} << qint64{0} << HM(8, 0);
    // A day without any worked time is not a special case: the 10 minutes missing lie within the
    // margin of 20, so nothing is owed.
    QTest::newRow("total zero com previsto abaixo da margem") << cinco << HM(0, 10) << qint64{0} << qint64{0} << qint64{0};
}

void TstPontoRegras::calculaCreditoDebito() {
    QFETCH(qint64, tolerancia);
    QFETCH(qint64, previsto);
    QFETCH(qint64, total);
    TPontoConf turno = TurnoComercial(tolerancia, tolerancia);
    // Every weekday gets the same expected total, so the result does not hang on which day the
    // punch falls.
    for (DiaDoTurno& dia : turno.Dias) dia.total = previsto;
    const Escala escala = ComTurno1(turno);
    TPonto ponto = PontoDe(1, 0);
    // The total is set directly instead of being summed from punches, which keeps a fault in the
    // day total from showing up here as a wrong balance.
    ponto.TotalDia = total;
    CalculaCreditoDebito(escala, ponto);
    QFETCH(qint64, credito);
    QFETCH(qint64, debito);
    QCOMPARE(ponto.Credito, credito);
    QCOMPARE(ponto.Debito, debito);
}

// Entrada1 08:00, Saida1 12:00, Entrada2 14:00, Saida2 18:00 against eight hours.
void TstPontoRegras::diaCompletoPassoAPasso() {
    const Escala escala = ComTurno1(TurnoComercial());
    // One punch object is carried through the whole day, with only Marcacao and Hora changed
    // between calls, because each step builds on the times and totals left by the one before.
    TPonto ponto = PontoDe(0, HM(8, 0));
    QCOMPARE(AnalisaDefasagem(escala, ponto), QStringLiteral("ENTRADA1"));
    QCOMPARE(ponto.Entrada1, HM(8, 0));
    QCOMPARE(ponto.TotalDia, qint64{0});

    ponto.Marcacao = 1;
    ponto.Hora = HM(12, 0);
    QCOMPARE(AnalisaDefasagem(escala, ponto), QStringLiteral("SAIDA1"));
    QCOMPARE(ponto.TotalDia, HM(4, 0));
    // The balance is worked out at each exit against the full day, not against the part elapsed so
    // far: at noon 4 of the 8 hours are done, so 4 are owed.
    QCOMPARE(ponto.Debito, HM(4, 0));
    QCOMPARE(ponto.Credito, qint64{0});

    ponto.Marcacao = 2;
    ponto.Hora = HM(14, 0);
    QCOMPARE(AnalisaDefasagem(escala, ponto), QStringLiteral("ENTRADA2"));
    // An entry closes no pair, so total and debit stay as the last exit left them.
    QCOMPARE(ponto.TotalDia, HM(4, 0));
    QCOMPARE(ponto.Debito, HM(4, 0));

    ponto.Marcacao = 3;
    ponto.Hora = HM(18, 0);
    QCOMPARE(AnalisaDefasagem(escala, ponto), QStringLiteral("SAIDA2"));
    QCOMPARE(ponto.TotalDia, HM(8, 0));
    // The second exit replaces the earlier debit instead of adding to it: 8 hours worked against 8
    // expected brings the 4 hours owed back to zero.
    QCOMPARE(ponto.Debito, qint64{0});
    QCOMPARE(ponto.Credito, qint64{0});
    QVERIFY(!ponto.Atrasado);
    QVERIFY(!ponto.Adiantado);
}

// Employee 12 of shift 1 on Monday 15 March 2004: what the first and the second punch
// write into the day's row.
void TstPontoRegras::valoresDeInsercaoEAtualizacao() {
    const Escala escala = ComTurno1(TurnoComercial());
    TPonto ponto = PontoDe(0, HM(8, 3, 12));
    QCOMPARE(AnalisaDefasagem(escala, ponto), QStringLiteral("ENTRADA1"));
    QCOMPARE(ponto.Entrada1, HM(8, 3, 12));
    QCOMPARE(int{ponto.DiaSemana}, 2);
    QCOMPARE(ponto.TotalDia, qint64{0});
    QCOMPARE(ponto.Credito, qint64{0});
    QCOMPARE(ponto.Debito, qint64{0});
    // The punch is 3 minutes and 12 seconds after 08:00, which already exceeds the upper tolerance
    // that TurnoComercial gives when called without arguments.
    QVERIFY(ponto.Atrasado);
    QVERIFY(!ponto.Adiantado);
    ponto.Marcacao = 1;
    ponto.Hora = HM(12, 1, 5);
    QCOMPARE(AnalisaDefasagem(escala, ponto), QStringLiteral("SAIDA1"));
    QCOMPARE(ponto.Saida1, HM(12, 1, 5));
    QCOMPARE(ponto.TotalDia, HM(3, 57, 53));
    QCOMPARE(ponto.Credito, qint64{0});
    // 12:01:05 minus 08:03:12 is 03:57:53 worked, and 08:00:00 minus that leaves 04:02:07 owed.
    QCOMPARE(ponto.Debito, HM(4, 2, 7));
    QVERIFY(ponto.Atrasado);
    QVERIFY(!ponto.Adiantado);
}

void TstPontoRegras::marcacaoForaDaFaixaNaoMudaNada() {
    const Escala escala = ComTurno1(TurnoComercial());
    // Slots run from 0 to 5, so 6 is the first value out of range. It raises no error: the empty
    // column name is the only sign that nothing was recorded.
    TPonto ponto = PontoDe(6, HM(9, 0));
    QCOMPARE(AnalisaDefasagem(escala, ponto), QString());
    // Times are never negative here, so a sum of zero proves that none of the six fields was
    // written.
    QCOMPARE(ponto.Entrada1 + ponto.Saida1 + ponto.Entrada2 + ponto.Saida2 + ponto.Extra1 + ponto.Extra2, 0);
    QVERIFY(!ponto.Atrasado);
}

// The shift number is used to look up the loaded list, so it can miss above the end, below zero,
// or on an empty list, where even shift 0 has no schedule. Each case must end in a readable cause
// that names the number.
void TstPontoRegras::turnoSemHorarioEhFalhaDeAnalise_data() {
    QTest::addColumn<bool>("semNenhumTurno");
    QTest::addColumn<int>("turno");
    QTest::addColumn<QString>("causa");
    QTest::newRow("turno além do último") << false << 5 << "Não há horário carregado para o turno 5.";
    QTest::newRow("turno negativo") << false << -1 << "Não há horário carregado para o turno -1.";
    QTest::newRow("Turnos vazio") << true << 0 << "Não há horário carregado para o turno 0.";
}

void TstPontoRegras::turnoSemHorarioEhFalhaDeAnalise() {
    QFETCH(bool, semNenhumTurno);
    QFETCH(int, turno);
    QFETCH(QString, causa);
    Escala escala = ComTurno1(TurnoComercial());
    if (semNenhumTurno) escala.turnos.clear();
    TPonto ponto = PontoDe(0, HM(8, 30));
    ponto.Turno = turno;
    // The analysis adds its own heading to the cause and raises the two as one message. The
    // comparison is exact, so a change to the wording, the line break or the spelling breaks this
    // test.
    QCOMPARE(FalhaDe([&] { AnalisaDefasagem(escala, ponto); }),
             QStringLiteral("Erro ao analizar defazegem do ponto.\r\nErro: ") + causa);
    QCOMPARE(ponto.Entrada1, HM(8, 30));  // fields already changed keep their values
}

void TstPontoRegras::nomeDiaSemana_data() {
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("nome");
    const QStringList nomes = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};
    // Seven days in a row keep the index and the date in step: i = 3 gives 13 March, a Wednesday,
    // and the name at position 3 is Quarta.
    for (int i = 0; i < 7; ++i)  // 10 March 2024 is a Sunday
        QTest::newRow(qPrintable(nomes[i])) << QDate(2024, 3, 10 + i) << nomes[i];
}

void TstPontoRegras::nomeDiaSemana() {
    QFETCH(QDate, data);
    QTEST(NomeDiaSemana(data), "nome");
}

// If today's day has reached the start day, the period began this month; otherwise it began last
// month. When last month is too short to have that day, the period begins on the 1st of this
// month: for start day 31 on 20 May, April has no 31, so the answer is 1/5.
void TstPontoRegras::inicioPeriodoResumo_data() {
    QTest::addColumn<QDate>("hoje");
    QTest::addColumn<QString>("iniciaMes");
    QTest::addColumn<QString>("inicio");
    QTest::newRow("dia 1") << QDate(2024, 3, 15) << "1" << "1/3/2024";
    // The configured text is put into the result unchanged, so its leading zero survives while the
    // month stays unpadded.
    QTest::newRow("01 copiado como está") << QDate(2024, 3, 15) << "01" << "01/3/2024";
    QTest::newRow("10 em 15 de março") << QDate(2024, 3, 15) << "10" << "10/3/2024";
    QTest::newRow("10 no próprio dia 10") << QDate(2024, 3, 10) << "10" << "10/3/2024";
    QTest::newRow("10 em 5 de março") << QDate(2024, 3, 5) << "10" << "10/2/2024";
    // Stepping back from January must change the year as well as the month.
    QTest::newRow("10 em 5 de janeiro") << QDate(2024, 1, 5) << "10" << "10/12/2023";
    QTest::newRow("31 em março de ano bissexto começa em 1/3") << QDate(2024, 3, 15) << "31" << "1/3/2024";
    QTest::newRow("30 em 1 de março de ano comum começa no dia") << QDate(2023, 3, 1) << "30" << "1/3/2023";
    QTest::newRow("30 em 29/2 começa em 30/1") << QDate(2024, 2, 29) << "30" << "30/1/2024";
    QTest::newRow("29 em 28/2 de ano comum começa em 29/1") << QDate(2023, 2, 28) << "29" << "29/1/2023";
    QTest::newRow("31 em maio começa em 1/5") << QDate(2024, 5, 20) << "31" << "1/5/2024";
    QTest::newRow("31 em 1 de maio") << QDate(2024, 5, 1) << "31" << "1/5/2024";
    QTest::newRow("31 em 30 de maio") << QDate(2024, 5, 30) << "31" << "1/5/2024";
    // On the 31st itself the start day is reached, so the period that began on 1/5 ends the day
    // before and a new one opens.
    QTest::newRow("31 em 31 de maio") << QDate(2024, 5, 31) << "31" << "31/5/2024";
    QTest::newRow("31 no dia 31") << QDate(2024, 3, 31) << "31" << "31/3/2024";
    QTest::newRow("31 em 30 de abril começa em 31/3") << QDate(2024, 4, 30) << "31" << "31/3/2024";
    QTest::newRow("31 em 5 de janeiro começa em 31/12") << QDate(2024, 1, 5) << "31" << "31/12/2023";
    QTest::newRow("031 no próprio dia fica como está") << QDate(2024, 3, 31) << "031" << "031/3/2024";
}

void TstPontoRegras::inicioPeriodoResumo() {
    QFETCH(QDate, hoje);
    QFETCH(QString, iniciaMes);
    const QString inicio = InicioPeriodoResumo(hoje, iniciaMes);
    QTEST(inicio, "inicio");
    // Comparing the text is not enough, since the start is handed on as text: even a form such as
    // 031/3/2024 has to be parsed again as a date.
    TDateTime data = 0;
    QVERIFY2(TryStrToDate(inicio, data), "the start must read back as a date");
}

// For every start day, over two years: each day lies in exactly one period, and a new
// period begins only on the day it names.
void TstPontoRegras::periodosSeguidosSemSobreposicaoNemLacuna() {
    // The two years cover a February of 28 days and one of 29, the months where start days 29, 30
    // and 31 are hardest to place.
    for (int n = 1; n <= 31; ++n) {
        const QString iniciaMes = QString::number(n);
        QDate anterior;
        for (QDate dia(2023, 1, 1); dia <= QDate(2024, 12, 31); dia = dia.addDays(1)) {
            TDateTime lido = 0;
            QVERIFY(TryStrToDate(InicioPeriodoResumo(dia, iniciaMes), lido));
            const QDate inicio = ParaQDate(lido);
            QVERIFY2(inicio <= dia && inicio.daysTo(dia) < 31, qPrintable(iniciaMes + QLatin1Char(' ') + DateToStr(dia)));
            // The first day of each run has no predecessor and is skipped. After that the start
            // may only change to the current day: for start day 31, 30 April still gives 31/3 and
            // 1 May gives 1/5. A change to an earlier date would mean that two periods claim the
            // same days.
            if (anterior.isValid() && inicio != anterior)
                QVERIFY2(inicio == dia, qPrintable(iniciaMes + QLatin1Char(' ') + DateToStr(dia)));
            anterior = inicio;
        }
    }
}

void TstPontoRegras::inicioPeriodoResumoNaoNumerico() {
    try {
        // QFAIL ends the test when no exception comes. An exception of a type other than Erro is
        // not caught here and so does not pass as the expected failure.
        InicioPeriodoResumo(QDate(2024, 3, 15), QStringLiteral("dez"));
        QFAIL("a non-numeric IniciaMes must raise");
    } catch (const Erro& e) {
        QCOMPARE(MensagemDe(e), QStringLiteral("'dez' não é um valor inteiro válido"));
    }
}

// Conditions are combined by narrowing: the latest of the start dates and the earliest of the end
// dates win. The code -1 selects all users. Expected selections are written out as text, so a
// failing row shows directly which condition is wrong.
void TstPontoRegras::montaConsultaPontos_data() {
    QTest::addColumn<QDate>("hoje");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QStringList>("filtros");  // names of the flags that are set
    QTest::addColumn<QString>("de");
    QTest::addColumn<QString>("ate");
    QTest::addColumn<QString>("selecao");  // the rows selected, as the condition reads

    const QDate sexta(2024, 3, 15);
    const QString semFaixa;
    QTest::newRow("todos os usuários") << sexta << -1 << QStringList{} << semFaixa << semFaixa << "todos";
    QTest::newRow("um usuário") << sexta << 7 << QStringList{} << semFaixa << semFaixa << "usuário 7";
    QTest::newRow("mês de março") << sexta << 7 << QStringList{"Mes"} << semFaixa << semFaixa
                                  << "usuário 7, de 01/03/2024, até 31/03/2024";
    QTest::newRow("mês de fevereiro bissexto") << QDate(2024, 2, 10) << 7 << QStringList{"Mes"} << semFaixa << semFaixa
                                               << "usuário 7, de 01/02/2024, até 29/02/2024";
    QTest::newRow("mês de dezembro") << QDate(2023, 12, 31) << 7 << QStringList{"Mes"} << semFaixa << semFaixa
                                     << "usuário 7, de 01/12/2023, até 31/12/2023";
    // Weeks run from Monday to Sunday, so Sunday the 17th closes the week begun on the 11th,
    // although DayOfWeek numbers Sunday as the first day.
    QTest::newRow("semana num domingo vai de segunda a domingo")
        << QDate(2024, 3, 17) << 7 << QStringList{"Semana"} << semFaixa << semFaixa
        << "usuário 7, de 11/03/2024, até 17/03/2024";
    QTest::newRow("semana numa segunda") << QDate(2024, 3, 11) << 7 << QStringList{"Semana"} << semFaixa << semFaixa
                                         << "usuário 7, de 11/03/2024, até 17/03/2024";
    QTest::newRow("semana na virada do ano") << QDate(2025, 1, 1) << 7 << QStringList{"Semana"} << semFaixa << semFaixa
                                             << "usuário 7, de 30/12/2024, até 05/01/2025";
    QTest::newRow("dia") << sexta << 7 << QStringList{"Dia"} << semFaixa << semFaixa
                         << "usuário 7, de 15/03/2024, até 15/03/2024";
    QTest::newRow("atrasados e adiantados de todos") << sexta << -1 << QStringList{"Atrasado", "Adiantado"} << semFaixa
                                                     << semFaixa << "todos, atrasados, adiantados";
    // The period gives 1 to 15 March, the month 1 to 31, the week 11 to 17 and the day the 15th
    // alone, so only the 15th satisfies all four.
    QTest::newRow("todas as bandeiras somam as condições")
        << sexta << 3 << QStringList{"Periodo", "Mes", "Semana", "Dia", "Adiantado", "Atrasado"} << "01/03/2024"
        << "15/03/2024" << "usuário 3, atrasados, adiantados, de 15/03/2024, até 15/03/2024";
    // Each limit can come from a different filter: the start from the period, 12 against 11, and
    // the end from the week, 17 against 20.
    QTest::newRow("semana e período mais estreito")
        << sexta << 3 << QStringList{"Periodo", "Semana"} << "12/03/2024" << "20/03/2024"
        << "usuário 3, de 12/03/2024, até 17/03/2024";
    QTest::newRow("período sem datas") << sexta << 7 << QStringList{"Periodo"} << semFaixa << semFaixa << "usuário 7";
    // A limit that does not parse is dropped on its own, without an error, and the other one still
    // applies. 31 February is such a date.
    QTest::newRow("período com início inválido") << sexta << 7 << QStringList{"Periodo"} << "31/02/2024" << "15/03/2024"
                                                 << "usuário 7, até 15/03/2024";
    QTest::newRow("período com fim inválido") << sexta << 7 << QStringList{"Periodo"} << "1/3/2024" << "abc"
                                              << "usuário 7, de 01/03/2024";
    QTest::newRow("faixa ignorada sem a bandeira") << sexta << 7 << QStringList{} << "1/3/2024" << "15/3/2024"
                                                   << "usuário 7";
}

void TstPontoRegras::montaConsultaPontos() {
    QFETCH(QDate, hoje);
    QFETCH(QStringList, filtros);
    // MontaConsultaPontos receives no date and takes today from the clock, so the clock object
    // must stay alive until the call has run. The time of 10:30 shows that the limits are whole
    // days whatever the hour.
    const RelogioTeste relogio(DeQDate(hoje) + EncodeTime(10, 30, 0));
    TRelPontosPar par;
    QFETCH(int, codigo);
    par.CodUsuario = codigo;
    par.Dia = filtros.contains("Dia");
    par.Semana = filtros.contains("Semana");
    par.Mes = filtros.contains("Mes");
    par.Periodo = filtros.contains("Periodo");
    par.Atrasado = filtros.contains("Atrasado");
    par.Adiantado = filtros.contains("Adiantado");
    QFETCH(QString, de);
    QFETCH(QString, ate);
    par.DataDe = de;
    par.DataAte = ate;
    const ConsultaPontos consulta = MontaConsultaPontos(par);
    // An unset optional means that the condition does not apply. The parts are joined in a fixed
    // order, user, late, early, start, end, and the expected texts in the rows have to follow it.
    QStringList selecao{consulta.codUsuario ? QStringLiteral("usuário %1").arg(*consulta.codUsuario) : QStringLiteral("todos")};
    if (consulta.soAtrasados) selecao << QStringLiteral("atrasados");
    if (consulta.soAdiantados) selecao << QStringLiteral("adiantados");
    if (consulta.de) selecao << QStringLiteral("de ") + DateToStr(*consulta.de);
    if (consulta.ate) selecao << QStringLiteral("até ") + DateToStr(*consulta.ate);
    QTEST(selecao.join(QStringLiteral(", ")), "selecao");
}

// These rules need no windows, so the test runs on a core application without a display.
QTEST_GUILESS_MAIN(TstPontoRegras)
#include "tst_ponto_regras.moc"
