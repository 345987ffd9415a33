// Period totals and the summary after a punch, on both back ends.

#include "CenarioPonto.h"
#include "FalhaDe.h"

#include <QtTest>

namespace {

TDateTime Dia(int mes, int dia) { return EncodeDate(2024, mes, dia); }

// A shift with eight hours on the weekdays that work, the holiday flag as given.
int AdicionaTurnoDe(Conexao& conexao, bool feriados, bool domingoUtil = false, qint64 totalDomingo = 0) {
    std::array<DiaDoTurno, 7> dias = DiasDoTurnoComercial();
    if (domingoUtil) dias[0] = DiaDoTurno::Trabalho({HoraMs(8, 0), HoraMs(8, 0) + totalDomingo});
    return AdicionaTurno(conexao, dias, 0, 0, feriados);
}

struct Totais {
    QString total = QStringLiteral("t");
    QString debito = QStringLiteral("d");
    QString credito = QStringLiteral("c");
};

Totais Calcula(CenarioPonto& c) {
    Totais t;
    CalculaTotaisPeriodo(c.base.banco(), c.estacao.escala, c.estacao.filtro, t.total, t.debito, t.credito);
    return t;
}

void FiltraUsuario(CenarioPonto& c, int codigo) {
    c.estacao.filtro = TRelPontosPar();
    c.estacao.filtro.CodUsuario = codigo;
}

// Monday 4 to Friday 8 March 2024: five days of eight hours each.
void SemanaDeOitoHoras(BaseTeste& base, int turno, TDateTime credito = 0, TDateTime debito = 0) {
    for (int d = 4; d <= 8; ++d) InsereLinha(base, {1, turno, Dia(3, d), HM(8, 0), credito, debito});
}

// The month summary's example: Friday 15 March 2024, a row for today, and a period of
// 81.25 worked hours against 80 expected hours (ten weekdays, 4 to 15 March).
void PreparaResumo(CenarioPonto& c) {
    AdicionaTurnoDe(c.conexao(), true);
    AdicionaUsuario(c.conexao(), Funcionario(1, 1));
    for (int d : {4, 5, 6, 7, 8, 11, 12, 13})
        InsereLinha(c.base, {1, 1, Dia(3, d), HM(8, 0)});
    InsereLinha(c.base, {1, 1, Dia(3, 14), HM(9, 11, 5)});
    DiaPonto hoje;
    hoje.CodUsuario = 1;
    hoje.Turno = 1;
    hoje.Data = QDate(2024, 3, 15);
    hoje.DiaSemana = 6;
    hoje.Marcacoes = {HoraMs(8, 1, 12), HoraMs(12, 0, 40), HoraMs(13, 58, 3), HoraMs(18, 2, 30), HoraMs(19, 0), std::nullopt};
    hoje.TotalDia = HoraMs(8, 3, 55);
    hoje.Credito = HoraMs(0, 3, 55);
    hoje.Debito = 0;
    hoje.Atrasado = true;
    hoje.Adiantado = false;
    RepositorioPontos(c.base.conexao()).Insere(hoje);
    InsereLinha(c.base, {2, 1, Dia(3, 15), HM(8, 0)});  // someone else's day
    c.carrega();
    c.estacao.usuarios.atual = c.estacao.usuarios.lista->LocalizaCodigo(1);
    c.relogio.Define(Dia(3, 15) + HM(18, 2, 31));
    c.estacao.opcoes.IniciaMes = QStringLiteral("1");
}

const QString ParteDeHoje = QStringLiteral(
    "Sexta  15/03/2024\r\nEntra1: 08:01:12\r\nSaida1: 12:00:40\r\nEntra2: 13:58:03\r\nSaida2: 18:02:30\r\n");

}  // namespace

class TstPontoTotais : public QObject {
    Q_OBJECT

private slots:
    void somasSimplesSemBandeiraDeFeriados_data() { AdicionaMotores(); }
    void somasSimplesSemBandeiraDeFeriados();
    void saldoComBandeiraDeFeriados_data() { AdicionaMotores(); }
    void saldoComBandeiraDeFeriados();
    void feriadoNaoPreveHoras_data() { AdicionaMotores(); }
    void feriadoNaoPreveHoras();
    void domingoUtilPreveHoras_data() { AdicionaMotores(); }
    void domingoUtilPreveHoras();
    void turnoDaPrimeiraLinhaServeAoPeriodo_data() { AdicionaMotores(); }
    void turnoDaPrimeiraLinhaServeAoPeriodo();
    void turnoSemHorarioUsaOPadrao_data() { AdicionaMotores(); }
    void turnoSemHorarioUsaOPadrao();
    void periodoVazioNaoMexeNasSaidas_data() { AdicionaMotores(); }
    void periodoVazioNaoMexeNasSaidas();
    void falhas_data() { AdicionaMotores(); }
    void falhas();

    void resumoDoExemplo_data() { AdicionaMotores(); }
    void resumoDoExemplo();
    void resumoSemLinhaDeHoje_data() { AdicionaMotores(); }
    void resumoSemLinhaDeHoje();
    void resumoSemNenhumaLinha_data() { AdicionaMotores(); }
    void resumoSemNenhumaLinha();
    void resumoComDiaQueOMesNaoTem_data() { AdicionaMotores(); }
    void resumoComDiaQueOMesNaoTem();
    void resumoDepoisDoFiltroDeAtrasados_data() { AdicionaMotores(); }
    void resumoDepoisDoFiltroDeAtrasados();
    void resumoComIniciaMesInvalido_data() { AdicionaMotores(); }
    void resumoComIniciaMesInvalido();
};

// With the holiday flag clear nothing is expected: the daily credits and debits add up.
void TstPontoTotais::somasSimplesSemBandeiraDeFeriados() {
    CENARIO_PONTO(c);
    const int turno = AdicionaTurnoDe(c.conexao(), false);
    SemanaDeOitoHoras(c.base, turno, HM(0, 30), HM(0, 15));
    c.carrega();
    FiltraUsuario(c, 1);
    const Totais t = Calcula(c);
    QCOMPARE(t.total, QStringLiteral("40,00"));
    QCOMPARE(t.credito, QStringLiteral("2,50"));
    QCOMPARE(t.debito, QStringLiteral("1,25"));
}

// With the flag set, the period's balance replaces the daily credits and debits.
void TstPontoTotais::saldoComBandeiraDeFeriados() {
    CENARIO_PONTO(c);
    const int turno = AdicionaTurnoDe(c.conexao(), true);
    SemanaDeOitoHoras(c.base, turno, HM(0, 30));
    InsereLinha(c.base, {1, turno, Dia(3, 11), HM(0, 0), HM(0, 0), HM(4, 0)});  // Monday, nothing worked
    c.carrega();
    FiltraUsuario(c, 1);
    Totais t = Calcula(c);
    QCOMPARE(t.total, QStringLiteral("40,00"));
    QCOMPARE(t.debito, QStringLiteral("8,00"));
    QCOMPARE(t.credito, QStringLiteral("0,00"));

    InsereLinha(c.base, {1, turno, Dia(3, 12), HM(9, 0)});
    InsereLinha(c.base, {1, turno, Dia(3, 13), HM(8, 0)});
    t = Calcula(c);  // 57 worked against 64 expected
    QCOMPARE(t.debito, QStringLiteral("7,00"));
    QCOMPARE(t.credito, QStringLiteral("0,00"));
}

// A holiday on a working weekday expects nothing; its row still adds what was worked.
void TstPontoTotais::feriadoNaoPreveHoras() {
    CENARIO_PONTO(c);
    const int turno = AdicionaTurnoDe(c.conexao(), true);
    SemanaDeOitoHoras(c.base, turno);
    InsereLinha(c.base, {1, turno, Dia(3, 9), HM(4, 0)});  // a Saturday, not a working day
    AdicionaFeriado(c.conexao(), ParaQDate(Dia(3, 8)));
    c.carrega();
    FiltraUsuario(c, 1);
    const Totais t = Calcula(c);  // 44 worked against 32 expected
    QCOMPARE(t.total, QStringLiteral("44,00"));
    QCOMPARE(t.credito, QStringLiteral("12,00"));
    QCOMPARE(t.debito, QStringLiteral("0,00"));
}

void TstPontoTotais::domingoUtilPreveHoras() {
    CENARIO_PONTO(c);
    const int turno = AdicionaTurnoDe(c.conexao(), true, true, HoraMs(4, 0));
    InsereLinha(c.base, {1, turno, Dia(3, 10), HM(3, 0)});  // Sunday
    c.carrega();
    FiltraUsuario(c, 1);
    const Totais t = Calcula(c);
    QCOMPARE(t.total, QStringLiteral("3,00"));
    QCOMPARE(t.debito, QStringLiteral("1,00"));
}

// The first row (earliest date) names the shift for every row, whatever their TURNO.
void TstPontoTotais::turnoDaPrimeiraLinhaServeAoPeriodo() {
    CENARIO_PONTO(c);
    const int semBandeira = AdicionaTurnoDe(c.conexao(), false);
    const int comBandeira = AdicionaTurnoDe(c.conexao(), true);
    InsereLinha(c.base, {1, semBandeira, Dia(3, 5), HM(8, 0), HM(0, 10)});
    InsereLinha(c.base, {1, comBandeira, Dia(3, 4), HM(6, 0), HM(0, 0), HM(2, 0)});
    c.carrega();
    FiltraUsuario(c, 1);
    const Totais t = Calcula(c);  // shift 2: 14 worked against 16 expected
    QCOMPARE(t.total, QStringLiteral("14,00"));
    QCOMPARE(t.debito, QStringLiteral("2,00"));
    QCOMPARE(t.credito, QStringLiteral("0,00"));
}

void TstPontoTotais::turnoSemHorarioUsaOPadrao() {
    CENARIO_PONTO(c);
    InsereLinha(c.base, {1, 7, Dia(3, 10), HM(6, 0), HM(0, 5)});  // a Sunday; the default shift works it
    c.carrega();
    FiltraUsuario(c, 1);
    // The default shift's holiday flag is clear: plain sums.
    Totais t = Calcula(c);
    QCOMPARE(t.total, QStringLiteral("6,00"));
    QCOMPARE(t.credito, QStringLiteral("0,08"));
    c.estacao.escala.turnos[0]->Feriados = true;
    t = Calcula(c);
    QCOMPARE(t.debito, QStringLiteral("2,00"));

    c.estacao.escala.turnos.clear();
    try {
        Calcula(c);
        QFAIL("totals without any schedule must raise");
    } catch (const Erro& e) {
        QCOMPARE(MensagemDe(e), QStringLiteral("Erro ao calcular debito credito total horas ponto\r\nErro: "
                                               "Não há horário de turno carregado."));
    }
}

void TstPontoTotais::periodoVazioNaoMexeNasSaidas() {
    CENARIO_PONTO(c);
    SemanaDeOitoHoras(c.base, 1);
    c.carrega();
    FiltraUsuario(c, 2);
    const Totais t = Calcula(c);
    QCOMPARE(t.total, QStringLiteral("t"));
    QCOMPARE(t.debito, QStringLiteral("d"));
    QCOMPARE(t.credito, QStringLiteral("c"));
}

void TstPontoTotais::falhas() {
    CENARIO_PONTO(c);
    c.carrega();
    c.base.executa(QStringLiteral("DROP TABLE PONTOS"));
    FiltraUsuario(c, 1);
    try {
        Calcula(c);
        QFAIL("a missing PONTOS must raise");
    } catch (const Erro& e) {
        QVERIFY(MensagemDe(e).startsWith(QStringLiteral("Erro ao calcular debito credito total horas ponto\r\nErro: ")));
    }
}

void TstPontoTotais::resumoDoExemplo() {
    CENARIO_PONTO(c);
    PreparaResumo(c);
    QCOMPARE(ResumoMes(c.estacao.resumo(), 1), ParteDeHoje + QStringLiteral("\r\n1/3/2024 à 15/03/2024\r\nCreditos: 1,25 horas\r\n"
                                                         "Debitos: 0,00 horas\r\nTotal: 81,25 horas"));
    QVERIFY(c.caixas.mostradas.isEmpty());
    QVERIFY(c.estacao.filtro.Periodo && !c.estacao.filtro.Dia && !c.estacao.filtro.Semana && !c.estacao.filtro.Mes);
    QCOMPARE(c.estacao.filtro.CodUsuario, 1);
    QCOMPARE(c.estacao.filtro.DataDe, QStringLiteral("1/3/2024"));
    QCOMPARE(c.estacao.filtro.DataAte, QStringLiteral("15/03/2024"));
}

void TstPontoTotais::resumoSemLinhaDeHoje() {
    CENARIO_PONTO(c);
    PreparaResumo(c);
    c.relogio.Define(Dia(3, 16) + HM(9, 0));  // Saturday: no row, nothing expected
    QCOMPARE(ResumoMes(c.estacao.resumo(), 1), QStringLiteral("\r\n1/3/2024 à 16/03/2024\r\nCreditos: 1,25 horas\r\n"
                                          "Debitos: 0,00 horas\r\nTotal: 81,25 horas"));
}

void TstPontoTotais::resumoSemNenhumaLinha() {
    CENARIO_PONTO(c);
    AdicionaUsuario(c.conexao(), Funcionario(1, std::nullopt));
    c.carrega();
    c.estacao.usuarios.atual = c.estacao.usuarios.lista->LocalizaCodigo(1);
    c.relogio.Define(Dia(3, 15) + HM(9, 0));
    c.estacao.opcoes.IniciaMes = QStringLiteral("10");
    QCOMPARE(ResumoMes(c.estacao.resumo(), 1), QStringLiteral("\r\n10/3/2024 à 15/03/2024\r\nCreditos:  horas\r\nDebitos:  horas\r\n"
                                          "Total:  horas"));
}

// IniciaMes 31: February has no day 31, so the period that began there starts on 1 March
// and the last days of February stay in the period before it.
void TstPontoTotais::resumoComDiaQueOMesNaoTem() {
    CENARIO_PONTO(c);
    PreparaResumo(c);
    InsereLinha(c.base, {1, 1, Dia(2, 28), HM(8, 0)});
    InsereLinha(c.base, {1, 1, Dia(2, 29), HM(2, 0)});
    c.estacao.opcoes.IniciaMes = QStringLiteral("31");
    QCOMPARE(ResumoMes(c.estacao.resumo(), 1), ParteDeHoje + QStringLiteral("\r\n1/3/2024 à 15/03/2024\r\nCreditos: 1,25 horas\r\n"
                                                         "Debitos: 0,00 horas\r\nTotal: 81,25 horas"));
    c.relogio.Define(Dia(2, 29) + HM(18, 0));
    QCOMPARE(ResumoMes(c.estacao.resumo(), 1), QStringLiteral("Quinta  29/02/2024\r\nEntra1: 00:00:00\r\nSaida1: 00:00:00\r\n"
                                          "Entra2: 00:00:00\r\nSaida2: 00:00:00\r\n\r\n31/1/2024 à 29/02/2024\r\n"
                                          "Creditos: 0,00 horas\r\nDebitos: 6,00 horas\r\nTotal: 10,00 horas"));
}

// The late-only filter left by the report narrows both parts of the next summary.
void TstPontoTotais::resumoDepoisDoFiltroDeAtrasados() {
    CENARIO_PONTO(c);
    PreparaResumo(c);
    c.estacao.filtro.Atrasado = true;
    QCOMPARE(ResumoMes(c.estacao.resumo(), 1), ParteDeHoje + QStringLiteral("\r\n1/3/2024 à 15/03/2024\r\nCreditos: 0,07 horas\r\n"
                                                         "Debitos: 0,00 horas\r\nTotal: 8,07 horas"));
    QVERIFY(c.estacao.filtro.Atrasado);
    c.relogio.Define(Dia(3, 14) + HM(18, 0));  // Thursday's row is not late
    QCOMPARE(ResumoMes(c.estacao.resumo(), 1), QStringLiteral("\r\n1/3/2024 à 14/03/2024\r\nCreditos:  horas\r\nDebitos:  horas\r\n"
                                          "Total:  horas"));
}

void TstPontoTotais::resumoComIniciaMesInvalido() {
    CENARIO_PONTO(c);
    PreparaResumo(c);
    c.estacao.opcoes.IniciaMes = QStringLiteral("x");
    QCOMPARE(FalhaDe([&] { ResumoMes(c.estacao.resumo(), 1); }),
             QStringLiteral("Erro ao montar resumo.\r\nErro: 'x' não é um valor inteiro válido"));
    QVERIFY(c.estacao.filtro.Periodo);  // what was set before the failure stays
}

QTEST_GUILESS_MAIN(TstPontoTotais)
#include "tst_ponto_totais.moc"
