// The punch rules that need no database: late and early tests, day totals, credit and
// debit with their margin, the slot analysis, the statement texts, the filter condition,
// weekday names and the start of the summary period.

#include "EstadoDeTeste.h"
#include "MensagensRoteiro.h"
#include "TurnosTeste.h"
#include "settings/Erro.h"
#include "RelogioTeste.h"

#include <QtTest>
#include <optional>

namespace {

// Monday 15 March 2004.
TDateTime Segunda() { return EncodeDate(2004, 3, 15); }

TPonto PontoDe(int marcacao, TDateTime hora) {
    TPonto ponto;
    ponto.CodUsuario = 12;
    ponto.Marcacao = static_cast<quint8>(marcacao);
    ponto.Hora = hora;
    ponto.Data = Segunda();
    ponto.DiaSemana = static_cast<quint8>(DayOfWeek(ponto.Data));
    ponto.Turno = 1;
    return ponto;
}

qint64 Ms(TDateTime valor) { return std::llround(valor * MSegPorDia); }

}  // namespace

class TstPontoRegras : public QObject {
    Q_OBJECT

private slots:
    void init() { estado_.emplace(); }
    void cleanup() { estado_.reset(); }

    void verificaHorario_data();
    void verificaHorario();
    void bandeirasNuncaVoltamAFalso();
    void extrasNaoMudamBandeiras();

    void calculaTotalDia_data();
    void calculaTotalDia();

    void calculaCreditoDebito_data();
    void calculaCreditoDebito();

    void diaCompletoPassoAPasso();
    void textosDeInsercaoEAtualizacao();
    void marcacaoForaDaFaixaNaoMudaNada();
    void turnoSemHorarioEhFalhaDeAnalise_data();
    void turnoSemHorarioEhFalhaDeAnalise();

    void nomeDiaSemana_data();
    void nomeDiaSemana();

    void inicioPeriodoResumo_data();
    void inicioPeriodoResumo();
    void periodosSeguidosSemSobreposicaoNemLacuna();
    void inicioPeriodoResumoNaoNumerico();

    void montaSQLPontos_data();
    void montaSQLPontos();

private:
    std::optional<EstadoDeTeste> estado_;
};

void TstPontoRegras::verificaHorario_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<TDateTime>("acima");
    QTest::addColumn<TDateTime>("abaixo");
    QTest::addColumn<TDateTime>("hora");
    QTest::addColumn<bool>("atrasado");
    QTest::addColumn<bool>("adiantado");

    const TDateTime dez = HM(0, 10);
    QTest::newRow("dentro da tolerância de atraso") << 0 << dez << 0.0 << HM(8, 9, 59) << false << false;
    QTest::newRow("além da tolerância de atraso") << 0 << dez << 0.0 << HM(8, 10, 1) << true << false;
    QTest::newRow("exatamente no limite de atraso") << 0 << dez << 0.0 << HM(8, 10, 0, 0) << false << false;
    QTest::newRow("limite de atraso mais 400 ms") << 0 << dez << 0.0 << HM(8, 10, 0, 400) << true << false;
    QTest::newRow("dentro da tolerância de adiantamento") << 0 << 0.0 << dez << HM(7, 50, 1) << false << false;
    QTest::newRow("além da tolerância de adiantamento") << 0 << 0.0 << dez << HM(7, 49, 59) << false << true;
    QTest::newRow("exatamente no limite de adiantamento") << 0 << 0.0 << dez << HM(7, 50, 0, 0) << false << false;
    QTest::newRow("limite de adiantamento menos 1 ms") << 0 << 0.0 << dez << HM(7, 49, 59, 999) << false << true;
    QTest::newRow("sem tolerância, 1 ms de atraso") << 0 << 0.0 << 0.0 << HM(8, 0, 0, 1) << true << false;
    QTest::newRow("sem tolerância, na hora") << 0 << 0.0 << 0.0 << HM(8, 0) << false << false;
    QTest::newRow("saída antes da hora marca adiantado") << 1 << dez << dez << HM(11, 49) << false << true;
    QTest::newRow("saída depois da hora marca atrasado") << 3 << dez << dez << HM(18, 11) << true << false;
    QTest::newRow("segunda entrada atrasada") << 2 << dez << dez << HM(14, 10, 1) << true << false;
}

void TstPontoRegras::verificaHorario() {
    QFETCH(int, slot);
    QFETCH(TDateTime, acima);
    QFETCH(TDateTime, abaixo);
    QFETCH(TDateTime, hora);
    DefineTurno1(TurnoComercial(acima, abaixo));
    TPonto ponto = PontoDe(slot, hora);
    MensagensRoteiro caixas;
    QCOMPARE(AnalisaDefasagem(ponto).isEmpty(), false);
    QTEST(ponto.Atrasado, "atrasado");
    QTEST(ponto.Adiantado, "adiantado");
    QVERIFY(caixas.mostradas.isEmpty());
}

void TstPontoRegras::bandeirasNuncaVoltamAFalso() {
    DefineTurno1(TurnoComercial());
    TPonto ponto = PontoDe(0, HM(8, 0));
    ponto.Atrasado = ponto.Adiantado = true;
    VerificaHorario(0, 0, ponto);
    QVERIFY(ponto.Atrasado);
    QVERIFY(ponto.Adiantado);
}

void TstPontoRegras::extrasNaoMudamBandeiras() {
    DefineTurno1(TurnoComercial());
    for (int slot : {4, 5}) {
        TPonto ponto = PontoDe(slot, HM(23, 59));
        QVERIFY(!AnalisaDefasagem(ponto).isEmpty());
        QVERIFY(!ponto.Atrasado);
        QVERIFY(!ponto.Adiantado);
    }
}

void TstPontoRegras::calculaTotalDia_data() {
    QTest::addColumn<QList<TDateTime>>("batidas");  // Entrada1 .. Extra2, 0 = no punch
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<TDateTime>("total");

    const TDateTime z = 0;
    QTest::newRow("par 1") << QList<TDateTime>{HM(8, 0), HM(12, 0), z, z, z, z} << "SAIDA1" << HM(4, 0);
    QTest::newRow("pares 1 e 2")
        << QList<TDateTime>{HM(8, 0), HM(12, 0), HM(14, 0), HM(18, 0), z, z} << "SAIDA2" << HM(8, 0);
    QTest::newRow("saida1 de novo depois da saida2 conta só o par 1")
        << QList<TDateTime>{HM(8, 0), HM(12, 0), HM(14, 0), HM(18, 0), z, z} << "SAIDA1" << HM(4, 0);
    QTest::newRow("três pares")
        << QList<TDateTime>{HM(8, 0), HM(12, 0), HM(14, 0), HM(18, 0), HM(19, 0), HM(20, 30)} << "EXTRA2"
        << HM(9, 30);
    QTest::newRow("extra2 sem extra1 não soma")
        << QList<TDateTime>{HM(8, 0), HM(12, 0), HM(14, 0), HM(18, 0), z, HM(20, 30)} << "EXTRA2" << HM(8, 0);
    QTest::newRow("saida1 sem entrada1") << QList<TDateTime>{z, HM(12, 0), z, z, z, z} << "SAIDA1" << 0.0;
    QTest::newRow("passando da meia-noite") << QList<TDateTime>{HM(22, 0), HM(6, 0), z, z, z, z} << "SAIDA1"
                                            << HM(8, 0);
    QTest::newRow("batida às 00:00:00 conta como ausente")
        << QList<TDateTime>{z, HM(4, 0), HM(5, 0), HM(9, 0), z, z} << "SAIDA2" << HM(4, 0);
    QTest::newRow("exemplo de segunda-feira")
        << QList<TDateTime>{HM(8, 3, 12), HM(12, 1, 5), z, z, z, z} << "SAIDA1" << HM(3, 57, 53);
}

void TstPontoRegras::calculaTotalDia() {
    QFETCH(QList<TDateTime>, batidas);
    QFETCH(QString, coluna);
    QFETCH(TDateTime, total);
    TPonto ponto;
    ponto.Entrada1 = batidas[0];
    ponto.Saida1 = batidas[1];
    ponto.Entrada2 = batidas[2];
    ponto.Saida2 = batidas[3];
    ponto.Extra1 = batidas[4];
    ponto.Extra2 = batidas[5];
    CalculaTotalDia(ponto, coluna);
    QCOMPARE(Ms(ponto.TotalDia), Ms(total));
}

void TstPontoRegras::calculaCreditoDebito_data() {
    QTest::addColumn<TDateTime>("tolerancia");  // both tolerances; the margin is four times it
    QTest::addColumn<TDateTime>("previsto");
    QTest::addColumn<TDateTime>("total");
    QTest::addColumn<TDateTime>("credito");
    QTest::addColumn<TDateTime>("debito");

    const TDateTime cinco = HM(0, 5);
    QTest::newRow("dentro da margem por cima") << cinco << HM(8, 0) << HM(8, 20) << 0.0 << 0.0;
    QTest::newRow("passou a margem: conta a diferença toda") << cinco << HM(8, 0) << HM(8, 21) << HM(0, 21) << 0.0;
    QTest::newRow("dentro da margem por baixo") << cinco << HM(8, 0) << HM(7, 40) << 0.0 << 0.0;
    QTest::newRow("abaixo da margem") << cinco << HM(8, 0) << HM(7, 39) << 0.0 << HM(0, 21);
    QTest::newRow("sem tolerância, meio dia") << 0.0 << HM(8, 0) << HM(4, 0) << 0.0 << HM(4, 0);
    QTest::newRow("sem tolerância, exato") << 0.0 << HM(8, 0) << HM(8, 0) << 0.0 << 0.0;
    QTest::newRow("sem tolerância, 1 s a mais") << 0.0 << HM(8, 0) << HM(8, 0, 1) << HM(0, 0, 1) << 0.0;
    QTest::newRow("total zero: débito do dia inteiro") << 0.0 << HM(8, 0) << 0.0 << 0.0 << HM(8, 0);
    QTest::newRow("total zero com previsto abaixo da margem") << cinco << HM(0, 10) << 0.0 << 0.0 << 0.0;
}

void TstPontoRegras::calculaCreditoDebito() {
    QFETCH(TDateTime, tolerancia);
    QFETCH(TDateTime, previsto);
    QFETCH(TDateTime, total);
    TPontoConf turno = TurnoComercial(tolerancia, tolerancia);
    turno.Totais.fill(previsto);
    DefineTurno1(turno);
    TPonto ponto = PontoDe(1, 0);
    ponto.TotalDia = total;
    CalculaCreditoDebito(ponto);
    QFETCH(TDateTime, credito);
    QFETCH(TDateTime, debito);
    QCOMPARE(Ms(ponto.Credito), Ms(credito));
    QCOMPARE(Ms(ponto.Debito), Ms(debito));
}

// Entrada1 08:00, Saida1 12:00, Entrada2 14:00, Saida2 18:00 against eight hours.
void TstPontoRegras::diaCompletoPassoAPasso() {
    DefineTurno1(TurnoComercial());
    TPonto ponto = PontoDe(0, HM(8, 0));
    QCOMPARE(AnalisaDefasagem(ponto), QStringLiteral("ENTRADA1"));
    QCOMPARE(ponto.Entrada1, HM(8, 0));
    QCOMPARE(ponto.TotalDia, 0.0);

    ponto.Marcacao = 1;
    ponto.Hora = HM(12, 0);
    QCOMPARE(AnalisaDefasagem(ponto), QStringLiteral("SAIDA1"));
    QCOMPARE(Ms(ponto.TotalDia), Ms(HM(4, 0)));
    QCOMPARE(Ms(ponto.Debito), Ms(HM(4, 0)));
    QCOMPARE(ponto.Credito, 0.0);

    ponto.Marcacao = 2;
    ponto.Hora = HM(14, 0);
    QCOMPARE(AnalisaDefasagem(ponto), QStringLiteral("ENTRADA2"));
    QCOMPARE(Ms(ponto.TotalDia), Ms(HM(4, 0)));
    QCOMPARE(Ms(ponto.Debito), Ms(HM(4, 0)));

    ponto.Marcacao = 3;
    ponto.Hora = HM(18, 0);
    QCOMPARE(AnalisaDefasagem(ponto), QStringLiteral("SAIDA2"));
    QCOMPARE(Ms(ponto.TotalDia), Ms(HM(8, 0)));
    QCOMPARE(ponto.Debito, 0.0);
    QCOMPARE(ponto.Credito, 0.0);
    QVERIFY(!ponto.Atrasado);
    QVERIFY(!ponto.Adiantado);
}

// Employee 12 of shift 1 on Monday 15 March 2004.
void TstPontoRegras::textosDeInsercaoEAtualizacao() {
    DefineTurno1(TurnoComercial());
    TPonto ponto = PontoDe(0, HM(8, 3, 12));
    QCOMPARE(SQLLePonto(ponto), QStringLiteral("SELECT * FROM PONTOS WHERE DATA = '03/15/2004' AND COD_USUARIO = 12"));
    QCOMPARE(SQLInserePonto(ponto, AnalisaDefasagem(ponto)),
             QStringLiteral("INSERT INTO PONTOS (COD_USUARIO,TURNO,DATA,DIA_SEMANA,ENTRADA1,TOTAL_DIA,CREDITO,DEBITO,"
                            "ATRASADO,ADIANTADO) VALUES (12,1,'03/15/2004',2,'08:03:12','00:00:00','00:00:00',"
                            "'00:00:00',True,False)"));
    ponto.Marcacao = 1;
    ponto.Hora = HM(12, 1, 5);
    QCOMPARE(SQLAtualizaPonto(ponto, AnalisaDefasagem(ponto)),
             QStringLiteral("UPDATE PONTOS SET SAIDA1 = '12:01:05',TOTAL_DIA = '03:57:53',CREDITO = '00:00:00',"
                            "DEBITO = '04:02:07',ATRASADO = True,ADIANTADO = False WHERE DATA = '03/15/2004' AND "
                            "COD_USUARIO = 12"));
}

void TstPontoRegras::marcacaoForaDaFaixaNaoMudaNada() {
    DefineTurno1(TurnoComercial());
    MensagensRoteiro caixas;
    TPonto ponto = PontoDe(6, HM(9, 0));
    QCOMPARE(AnalisaDefasagem(ponto), QString());
    QCOMPARE(ponto.Entrada1 + ponto.Saida1 + ponto.Entrada2 + ponto.Saida2 + ponto.Extra1 + ponto.Extra2, 0.0);
    QVERIFY(!ponto.Atrasado);
    QVERIFY(caixas.mostradas.isEmpty());
}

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
    DefineTurno1(TurnoComercial());
    if (semNenhumTurno) Turnos.clear();
    MensagensRoteiro caixas;
    TPonto ponto = PontoDe(0, HM(8, 30));
    ponto.Turno = turno;
    QCOMPARE(AnalisaDefasagem(ponto), QString());
    QCOMPARE(caixas.mostradas,
             (QList<MensagemMostrada>{
                 {MensagemMostrada::Erro, QStringLiteral("Erro ao analizar defazegem do ponto.\r\nErro: ") + causa}}));
    QCOMPARE(ponto.Entrada1, HM(8, 30));  // fields already changed keep their values
}

void TstPontoRegras::nomeDiaSemana_data() {
    QTest::addColumn<TDateTime>("data");
    QTest::addColumn<QString>("nome");
    const QStringList nomes = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};
    for (int i = 0; i < 7; ++i)  // 10 March 2024 is a Sunday
        QTest::newRow(qPrintable(nomes[i])) << EncodeDate(2024, 3, 10 + i) << nomes[i];
}

void TstPontoRegras::nomeDiaSemana() {
    QFETCH(TDateTime, data);
    QTEST(NomeDiaSemana(data), "nome");
    QTEST(NomeDiaSemana(data + HM(23, 59)), "nome");
}

void TstPontoRegras::inicioPeriodoResumo_data() {
    QTest::addColumn<TDateTime>("hoje");
    QTest::addColumn<QString>("iniciaMes");
    QTest::addColumn<QString>("inicio");
    QTest::newRow("dia 1") << EncodeDate(2024, 3, 15) << "1" << "1/3/2024";
    QTest::newRow("01 copiado como está") << EncodeDate(2024, 3, 15) << "01" << "01/3/2024";
    QTest::newRow("10 em 15 de março") << EncodeDate(2024, 3, 15) << "10" << "10/3/2024";
    QTest::newRow("10 no próprio dia 10") << EncodeDate(2024, 3, 10) << "10" << "10/3/2024";
    QTest::newRow("10 em 5 de março") << EncodeDate(2024, 3, 5) << "10" << "10/2/2024";
    QTest::newRow("10 em 5 de janeiro") << EncodeDate(2024, 1, 5) << "10" << "10/12/2023";
    QTest::newRow("31 em março de ano bissexto começa em 1/3") << EncodeDate(2024, 3, 15) << "31" << "1/3/2024";
    QTest::newRow("30 em 1 de março de ano comum começa no dia") << EncodeDate(2023, 3, 1) << "30" << "1/3/2023";
    QTest::newRow("30 em 29/2 começa em 30/1") << EncodeDate(2024, 2, 29) << "30" << "30/1/2024";
    QTest::newRow("29 em 28/2 de ano comum começa em 29/1") << EncodeDate(2023, 2, 28) << "29" << "29/1/2023";
    QTest::newRow("31 em maio começa em 1/5") << EncodeDate(2024, 5, 20) << "31" << "1/5/2024";
    QTest::newRow("31 em 1 de maio") << EncodeDate(2024, 5, 1) << "31" << "1/5/2024";
    QTest::newRow("31 em 30 de maio") << EncodeDate(2024, 5, 30) << "31" << "1/5/2024";
    QTest::newRow("31 em 31 de maio") << EncodeDate(2024, 5, 31) << "31" << "31/5/2024";
    QTest::newRow("31 no dia 31") << EncodeDate(2024, 3, 31) << "31" << "31/3/2024";
    QTest::newRow("31 em 30 de abril começa em 31/3") << EncodeDate(2024, 4, 30) << "31" << "31/3/2024";
    QTest::newRow("31 em 5 de janeiro começa em 31/12") << EncodeDate(2024, 1, 5) << "31" << "31/12/2023";
    QTest::newRow("031 no próprio dia fica como está") << EncodeDate(2024, 3, 31) << "031" << "031/3/2024";
}

void TstPontoRegras::inicioPeriodoResumo() {
    QFETCH(TDateTime, hoje);
    QFETCH(QString, iniciaMes);
    const QString inicio = InicioPeriodoResumo(hoje, iniciaMes);
    QTEST(inicio, "inicio");
    TDateTime data = 0;
    QVERIFY2(TryStrToDate(inicio, data), "the start must read back as a date");
}

// For every start day, over two years: each day lies in exactly one period, and a new
// period begins only on the day it names.
void TstPontoRegras::periodosSeguidosSemSobreposicaoNemLacuna() {
    for (int n = 1; n <= 31; ++n) {
        const QString iniciaMes = QString::number(n);
        TDateTime anterior = 0;
        for (TDateTime dia = EncodeDate(2023, 1, 1); dia <= EncodeDate(2024, 12, 31); dia += 1) {
            TDateTime inicio = 0;
            QVERIFY(TryStrToDate(InicioPeriodoResumo(dia, iniciaMes), inicio));
            QVERIFY2(inicio <= dia && dia - inicio < 31, qPrintable(iniciaMes + QLatin1Char(' ') + DateToStr(dia)));
            if (anterior != 0 && inicio != anterior)
                QVERIFY2(inicio == dia, qPrintable(iniciaMes + QLatin1Char(' ') + DateToStr(dia)));
            anterior = inicio;
        }
    }
}

void TstPontoRegras::inicioPeriodoResumoNaoNumerico() {
    try {
        InicioPeriodoResumo(EncodeDate(2024, 3, 15), QStringLiteral("dez"));
        QFAIL("a non-numeric IniciaMes must raise");
    } catch (const Erro& e) {
        QCOMPARE(MensagemDe(e), QStringLiteral("'dez' não é um valor inteiro válido"));
    }
}

void TstPontoRegras::montaSQLPontos_data() {
    QTest::addColumn<TDateTime>("hoje");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QStringList>("filtros");  // names of the flags that are set
    QTest::addColumn<QString>("de");
    QTest::addColumn<QString>("ate");
    QTest::addColumn<QString>("condicao");

    const TDateTime sexta = EncodeDate(2024, 3, 15);
    const QString semFaixa;
    QTest::newRow("todos os usuários") << sexta << -1 << QStringList{} << semFaixa << semFaixa
                                       << " (1 = 1) ORDER BY DATA";
    QTest::newRow("um usuário") << sexta << 7 << QStringList{} << semFaixa << semFaixa
                                << " COD_USUARIO = 7 ORDER BY DATA";
    QTest::newRow("mês de março") << sexta << 7 << QStringList{"Mes"} << semFaixa << semFaixa
                                  << " COD_USUARIO = 7 AND DATA >= '03/01/2024' AND DATA <= '03/31/2024' ORDER BY DATA";
    QTest::newRow("mês de fevereiro bissexto")
        << EncodeDate(2024, 2, 10) << 7 << QStringList{"Mes"} << semFaixa << semFaixa
        << " COD_USUARIO = 7 AND DATA >= '02/01/2024' AND DATA <= '02/29/2024' ORDER BY DATA";
    QTest::newRow("mês de dezembro")
        << EncodeDate(2023, 12, 31) << 7 << QStringList{"Mes"} << semFaixa << semFaixa
        << " COD_USUARIO = 7 AND DATA >= '12/01/2023' AND DATA <= '12/31/2023' ORDER BY DATA";
    QTest::newRow("semana num domingo vai de segunda a domingo")
        << EncodeDate(2024, 3, 17) << 7 << QStringList{"Semana"} << semFaixa << semFaixa
        << " COD_USUARIO = 7 AND DATA >= '03/11/2024' AND DATA <= '03/17/2024' ORDER BY DATA";
    QTest::newRow("semana numa segunda")
        << EncodeDate(2024, 3, 11) << 7 << QStringList{"Semana"} << semFaixa << semFaixa
        << " COD_USUARIO = 7 AND DATA >= '03/11/2024' AND DATA <= '03/17/2024' ORDER BY DATA";
    QTest::newRow("semana na virada do ano")
        << EncodeDate(2025, 1, 1) << 7 << QStringList{"Semana"} << semFaixa << semFaixa
        << " COD_USUARIO = 7 AND DATA >= '12/30/2024' AND DATA <= '01/05/2025' ORDER BY DATA";
    QTest::newRow("dia") << sexta << 7 << QStringList{"Dia"} << semFaixa << semFaixa
                         << " COD_USUARIO = 7 AND DATA = '03/15/2024' ORDER BY DATA";
    QTest::newRow("atrasados e adiantados de todos")
        << sexta << -1 << QStringList{"Atrasado", "Adiantado"} << semFaixa << semFaixa
        << " (1 = 1) AND ATRASADO = TRUE AND ADIANTADO = TRUE ORDER BY DATA";
    QTest::newRow("todas as bandeiras na ordem")
        << sexta << 3 << QStringList{"Periodo", "Mes", "Semana", "Dia", "Adiantado", "Atrasado"} << "01/03/2024"
        << "15/03/2024"
        << " COD_USUARIO = 3 AND ATRASADO = TRUE AND ADIANTADO = TRUE AND DATA = '03/15/2024' AND DATA >= "
           "'03/11/2024' AND DATA <= '03/17/2024' AND DATA >= '03/01/2024' AND DATA <= '03/31/2024' AND  DATA >= "
           "'03/01/2024' AND  DATA <= '03/15/2024' ORDER BY DATA";
    QTest::newRow("período sem datas") << sexta << 7 << QStringList{"Periodo"} << semFaixa << semFaixa
                                       << " COD_USUARIO = 7 ORDER BY DATA";
    QTest::newRow("período com início inválido")
        << sexta << 7 << QStringList{"Periodo"} << "31/02/2024" << "15/03/2024"
        << " COD_USUARIO = 7 AND  DATA <= '03/15/2024' ORDER BY DATA";
    QTest::newRow("período com fim inválido") << sexta << 7 << QStringList{"Periodo"} << "1/3/2024" << "abc"
                                              << " COD_USUARIO = 7 AND  DATA >= '03/01/2024' ORDER BY DATA";
    QTest::newRow("faixa ignorada sem a bandeira") << sexta << 7 << QStringList{} << "1/3/2024" << "15/3/2024"
                                                   << " COD_USUARIO = 7 ORDER BY DATA";
}

void TstPontoRegras::montaSQLPontos() {
    QFETCH(TDateTime, hoje);
    QFETCH(QStringList, filtros);
    const RelogioTeste relogio(hoje + HM(10, 30));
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
    RelPontosPar = par;
    const QString condicao = MontaSQLPontos();
    QTEST(condicao, "condicao");
}

QTEST_GUILESS_MAIN(TstPontoRegras)
#include "tst_ponto_regras.moc"
