// Loading the shift schedules and the holidays, on both back ends.

#include "CenarioPonto.h"
#include "FalhaDe.h"

#include <QtTest>

namespace {

// The holidays loaded, as short dates.
QStringList TextosDosFeriados(const Escala& escala) {
    QStringList textos;
    for (const QDate& data : escala.feriados) textos << DateToStr(data);
    return textos;
}

// A shift whose every value is different, to catch a column read into the wrong field:
// on weekday w punch k is at (6 + w):(10k + 1), the total (w + 1) hours.
int AdicionaTurnoDistinto(Conexao& conexao) {
    std::array<DiaDoTurno, 7> dias;
    for (int w = 0; w < 7; ++w) {
        DiaDoTurno& dia = dias[w];
        dia.util = w % 2 == 0;
        for (int k = 0; k < 4; ++k) dia.horas[k] = HoraMs(6 + w, 10 * k + 1);
        dia.total = HoraMs(w + 1, 0);
    }
    return AdicionaTurno(conexao, dias, HoraMs(0, 7), HoraMs(0, 3), true);
}

// A column as another program may have declared it, as text that keeps a value as written
// (SQLite keeps any text in a column of any type already).
void ColunaDeTexto(BaseTeste& base, const QString& tabela, const QString& coluna) {
    if (base.motor() == MotorTeste::PostgreSQL)
        base.executa(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE TEXT").arg(tabela, coluna));
}


const QString NaoAberto = QStringLiteral("Erro ao acessar o banco de dados.\r\nO banco de dados não está aberto!");

}  // namespace

class TstPontoTurnos : public QObject {
    Q_OBJECT

private slots:
    void turnoPadraoComTabelaVazia_data() { AdicionaMotores(); }
    void turnoPadraoComTabelaVazia();
    void cadaColunaNoSeuCampo_data() { AdicionaMotores(); }
    void cadaColunaNoSeuCampo();
    void lacunaDeixaEntradaVazia_data() { AdicionaMotores(); }
    void lacunaDeixaEntradaVazia();
    void linhaDeTurnoZeroSubstituiOPadrao_data() { AdicionaMotores(); }
    void linhaDeTurnoZeroSubstituiOPadrao();
    void horaNulaLidaComoMeiaNoite_data() { AdicionaMotores(); }
    void horaNulaLidaComoMeiaNoite();
    void bancoFechadoNaoCarregaNada_data() { AdicionaMotores(); }
    void bancoFechadoNaoCarregaNada();
    void horaEscritaPorOutroPrograma_data();
    void horaEscritaPorOutroPrograma();
    void falhaNaCargaDosTurnos_data();
    void falhaNaCargaDosTurnos();

    void feriadosPorDataDoCalendario_data() { AdicionaMotores(); }
    void feriadosPorDataDoCalendario();
    void semFeriados_data() { AdicionaMotores(); }
    void semFeriados();
    void falhaNaCargaDosFeriados_data();
    void falhaNaCargaDosFeriados();
};

void TstPontoTurnos::turnoPadraoComTabelaVazia() {
    CENARIO_PONTO(c);
    CarregaTurnos(c.base.banco(), c.estacao.escala);
    QCOMPARE(c.estacao.escala.turnos.size(), size_t(1));
    const TPontoConf& padrao = *c.estacao.escala.turnos[0];
    for (int w = 0; w < 7; ++w) {
        QCOMPARE(padrao.Horario(0, w), Ms(HM(8, 0)));
        QCOMPARE(padrao.Horario(1, w), Ms(HM(12, 0)));
        QCOMPARE(padrao.Horario(2, w), Ms(HM(14, 0)));
        QCOMPARE(padrao.Horario(3, w), Ms(HM(18, 0)));
        QCOMPARE(padrao.Total(w), Ms(HM(8, 0)));
        QVERIFY(padrao.DiaUtil(w));
    }
    QCOMPARE(padrao.Acima(), qint64{0});
    QCOMPARE(padrao.Abaixo(), qint64{0});
    QVERIFY(!padrao.ComFeriados());
    QCOMPARE(padrao.Turno, 0);
    QVERIFY(c.caixas.mostradas.isEmpty());
}

void TstPontoTurnos::cadaColunaNoSeuCampo() {
    CENARIO_PONTO(c);
    AdicionaTurnoComercial(c.conexao());
    QCOMPARE(AdicionaTurnoDistinto(c.conexao()), 2);
    CarregaTurnos(c.base.banco(), c.estacao.escala);
    QCOMPARE(c.estacao.escala.turnos.size(), size_t(3));
    const TPontoConf& turno = *c.estacao.escala.turnos[2];
    for (int w = 0; w < 7; ++w) {
        for (int k = 0; k < 4; ++k) QCOMPARE(TimeToStr(turno.Horario(k, w)), TimeToStr(HM(6 + w, 10 * k + 1)));
        QCOMPARE(TimeToStr(turno.Total(w)), TimeToStr(HM(w + 1, 0)));
        QCOMPARE(turno.DiaUtil(w), w % 2 == 0);
    }
    QCOMPARE(TimeToStr(turno.Acima()), QStringLiteral("00:07:00"));
    QCOMPARE(TimeToStr(turno.Abaixo()), QStringLiteral("00:03:00"));
    QVERIFY(turno.ComFeriados());
    QCOMPARE(turno.Turno, 2);
    QCOMPARE(c.estacao.escala.turnos[1]->Turno, 1);
    QCOMPARE(c.estacao.escala.turnos[0]->Total(0), Ms(HM(8, 0)));  // the default stays when no row has TURNO 0
}

void TstPontoTurnos::lacunaDeixaEntradaVazia() {
    CENARIO_PONTO(c);
    for (int i = 0; i < 3; ++i) AdicionaTurnoComercial(c.conexao());
    c.base.executa(QStringLiteral("DELETE FROM PONTOCONF WHERE TURNO = 2"));
    CarregaTurnos(c.base.banco(), c.estacao.escala);
    QCOMPARE(c.estacao.escala.turnos.size(), size_t(4));
    QVERIFY(c.estacao.escala.turnos[0] && c.estacao.escala.turnos[1] && !c.estacao.escala.turnos[2] && c.estacao.escala.turnos[3]);
    QCOMPARE(TurnoExistente(c.estacao.escala, 2), nullptr);
    QCOMPARE(TurnoExistente(c.estacao.escala, 3), c.estacao.escala.turnos[3].get());
    QCOMPARE(TurnoExistente(c.estacao.escala, 4), nullptr);
    QCOMPARE(TurnoExistente(c.estacao.escala, -1), nullptr);
}

void TstPontoTurnos::linhaDeTurnoZeroSubstituiOPadrao() {
    CENARIO_PONTO(c);
    c.base.executa(QStringLiteral("INSERT INTO PONTOCONF (TURNO,SEGUNDA,HORA1_SEGUNDA,TOTAL_SEGUNDA,TOLERA_ACIMA,FERIADOS) "
                                  "VALUES (0,$1,$2,$3,$4,$1)"),
                   {ParamLogico(true), ParamHora(HoraMs(9, 0)), ParamHora(HoraMs(6, 0)), ParamHora(HoraMs(0, 15))});
    CarregaTurnos(c.base.banco(), c.estacao.escala);
    QCOMPARE(c.estacao.escala.turnos.size(), size_t(1));
    const TPontoConf& zero = *c.estacao.escala.turnos[0];
    QCOMPARE(zero.Horario(0, 1), Ms(HM(9, 0)));
    QCOMPARE(zero.Horario(0, 0), qint64{0});  // Sunday: NULL, no longer the default 08:00
    QCOMPARE(zero.Total(1), Ms(HM(6, 0)));
    QVERIFY(zero.DiaUtil(1) && !zero.DiaUtil(0));
    QCOMPARE(zero.Acima(), Ms(HM(0, 15)));
    QVERIFY(zero.ComFeriados());
}

void TstPontoTurnos::horaNulaLidaComoMeiaNoite() {
    CENARIO_PONTO(c);
    std::array<DiaDoTurno, 7> dias = DiasDoTurnoComercial();
    dias[6] = DiaDoTurno::Trabalho({HoraMs(8, 0), HoraMs(12, 0), HoraMs(13, 0), HoraMs(17, 0)});
    dias[6].horas[2].reset();
    AdicionaTurno(c.conexao(), dias, std::nullopt, 0, std::nullopt);
    CarregaTurnos(c.base.banco(), c.estacao.escala);
    QCOMPARE(c.estacao.escala.turnos[1]->Horario(2, 6), qint64{0});
    QCOMPARE(c.estacao.escala.turnos[1]->Horario(3, 6), Ms(HM(17, 0)));
    QCOMPARE(c.estacao.escala.turnos[1]->Acima(), qint64{0});
    QVERIFY(!c.estacao.escala.turnos[1]->Feriados);
}

void TstPontoTurnos::bancoFechadoNaoCarregaNada() {
    CENARIO_PONTO(c);
    c.base.banco().Close();
    QCOMPARE(FalhaDe([&] { CarregaTurnos(c.base.banco(), c.estacao.escala); }), NaoAberto);
    QVERIFY(c.estacao.escala.turnos.empty());
}

void TstPontoTurnos::horaEscritaPorOutroPrograma_data() {
    AdicionaColunaMotor();
    QTest::addColumn<QString>("hora");
    for (MotorTeste m : Motores())
        for (const char* hora : {"8:00:00", "08:00", "8:00", "08:00:00.250"}) LinhaMotor(m, hora) << QString::fromLatin1(hora);
}

void TstPontoTurnos::horaEscritaPorOutroPrograma() {
    CENARIO_PONTO(c);
    QFETCH(QString, hora);
    AdicionaTurnoComercial(c.conexao());
    ColunaDeTexto(c.base, QStringLiteral("PONTOCONF"), QStringLiteral("HORA1_SEGUNDA"));
    c.base.executa(QStringLiteral("UPDATE PONTOCONF SET HORA1_SEGUNDA = $1"), {ParamTexto(hora)});
    CarregaTurnos(c.base.banco(), c.estacao.escala);
    QCOMPARE(TimeToStr(c.estacao.escala.turnos[1]->Horario(0, 1)), QStringLiteral("08:00:00"));
    QVERIFY(c.caixas.mostradas.isEmpty());
}

void TstPontoTurnos::falhaNaCargaDosTurnos_data() {
    AdicionaColunaMotor();
    QTest::addColumn<bool>("horaIlegivel");  // else the table is missing
    QTest::addColumn<int>("entradas");       // of c.estacao.escala.turnos after the failure
    for (MotorTeste m : Motores()) {
        LinhaMotor(m, "tabela ausente") << false << 1;
        LinhaMotor(m, "hora ilegível no segundo turno") << true << 3;
    }
}

// The load stops at the failure: the default shift, the rows before it and the fields of
// the failing row read before the bad value stay loaded.
void TstPontoTurnos::falhaNaCargaDosTurnos() {
    CENARIO_PONTO(c);
    QFETCH(bool, horaIlegivel);
    if (horaIlegivel) {
        AdicionaTurnoComercial(c.conexao());
        AdicionaTurnoComercial(c.conexao());
        ColunaDeTexto(c.base, QStringLiteral("PONTOCONF"), QStringLiteral("HORA3_SEGUNDA"));
        c.base.executa(QStringLiteral("UPDATE PONTOCONF SET HORA3_SEGUNDA = $1 WHERE TURNO = 2"), {ParamTexto(QStringLiteral("abc"))});
    } else {
        c.base.executa(QStringLiteral("DROP TABLE PONTOCONF"));
    }
    try {
        CarregaTurnos(c.base.banco(), c.estacao.escala);
        QFAIL("the load must raise");
    } catch (const Erro& e) {
        QVERIFY2(MensagemDe(e).startsWith(QStringLiteral("Erro ao calcular total horas dos pontos\r\nErro: ")),
                 qPrintable(MensagemDe(e)));
        QVERIFY(MensagemDe(e).size() > 48);  // the cause follows
        if (horaIlegivel) QVERIFY2(MensagemDe(e).contains(QLatin1String("abc")), qPrintable(MensagemDe(e)));
    }
    QTEST(static_cast<int>(c.estacao.escala.turnos.size()), "entradas");
    QCOMPARE(c.estacao.escala.turnos[0]->Total(0), Ms(HM(8, 0)));
    if (!horaIlegivel) return;
    QCOMPARE(c.estacao.escala.turnos[1]->Horario(2, 1), Ms(HM(14, 0)));
    QCOMPARE(c.estacao.escala.turnos[1]->Acima(), Ms(HM(0, 0)));
    QCOMPARE(c.estacao.escala.turnos[2]->Horario(1, 1), Ms(HM(12, 0)));  // read before the bad value
    QCOMPARE(c.estacao.escala.turnos[2]->Horario(2, 1), qint64{0});
}

void TstPontoTurnos::feriadosPorDataDoCalendario() {
    CENARIO_PONTO(c);
    AdicionaFeriado(c.conexao(), QDate(2023, 12, 25));
    AdicionaFeriado(c.conexao(), QDate(2024, 1, 1));
    AdicionaFeriado(c.conexao(), QDate(2023, 12, 25));
    CarregaFeriados(c.base.banco(), c.estacao.escala);
    QCOMPARE(TextosDosFeriados(c.estacao.escala), (QStringList{"25/12/2023", "01/01/2024", "25/12/2023"}));
    QVERIFY(EhFeriado(c.estacao.escala, QDate(2023, 12, 25)));
    QVERIFY(!EhFeriado(c.estacao.escala, QDate(2024, 12, 25)));
    QVERIFY(!EhFeriado(c.estacao.escala, QDate(2023, 12, 26)));
    QVERIFY(EhFeriado(c.estacao.escala, QDate(2024, 1, 1)));
    QVERIFY(c.caixas.mostradas.isEmpty());
}

void TstPontoTurnos::semFeriados() {
    CENARIO_PONTO(c);
    c.estacao.escala.feriados << QDate(2023, 12, 25);
    CarregaFeriados(c.base.banco(), c.estacao.escala);
    QVERIFY(c.estacao.escala.feriados.isEmpty());
    QVERIFY(!EhFeriado(c.estacao.escala, QDate(2023, 12, 25)));
}

void TstPontoTurnos::falhaNaCargaDosFeriados_data() {
    AdicionaColunaMotor();
    QTest::addColumn<QString>("ilegivel");  // the date another program left, as SQL; none: no table
    QTest::addColumn<QStringList>("lidos");
    for (MotorTeste m : Motores()) {
        // A PostgreSQL date column keeps no text, but it keeps a date the station cannot read.
        const QString ilegivel = m == MotorTeste::SQLite ? QStringLiteral("'xyz'") : QStringLiteral("'infinity'");
        LinhaMotor(m, "tabela ausente") << QString() << QStringList{};
        LinhaMotor(m, "data ilegível entre duas boas") << ilegivel << QStringList{QStringLiteral("06/03/2024")};
    }
}

// The box names the cause; the dates read before it stay in the list.
void TstPontoTurnos::falhaNaCargaDosFeriados() {
    CENARIO_PONTO(c);
    QFETCH(QString, ilegivel);
    if (ilegivel.isEmpty()) {
        c.base.executa(QStringLiteral("DROP TABLE FERIADOS"));
    } else {
        const QString insere = QStringLiteral("INSERT INTO FERIADOS (DATA) VALUES ($1)");
        c.base.executa(insere, {ParamData(QDate(2024, 3, 6))});
        c.base.executa(QStringLiteral("INSERT INTO FERIADOS (DATA) VALUES (%1)").arg(ilegivel));
        c.base.executa(insere, {ParamData(QDate(2024, 12, 25))});
    }
    const QString falha = FalhaDe([&] { CarregaFeriados(c.base.banco(), c.estacao.escala); });
    QVERIFY2(falha.startsWith(QStringLiteral("Erro ao carregar feriados.\r\nErro: ")), qPrintable(falha));
    QTEST(TextosDosFeriados(c.estacao.escala), "lidos");
    QCOMPARE(EhFeriado(c.estacao.escala, QDate(2024, 3, 6)), !c.estacao.escala.feriados.isEmpty());
}

QTEST_GUILESS_MAIN(TstPontoTurnos)
#include "tst_ponto_turnos.moc"
