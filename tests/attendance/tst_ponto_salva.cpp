// Recording punches in PONTOS, on both back ends: the first and later punches of a day,
// the stored texts, the flags and totals carried across punches, the shift taken from
// the user, and the failures.

#include "CadastroTurno.h"
#include "CenarioPonto.h"

#include <QtTest>

namespace {

// Monday 15 March 2004.
TDateTime Segunda() { return EncodeDate(2004, 3, 15); }

TPonto Batida(int codUsuario, int marcacao, TDateTime hora, TDateTime data = Segunda()) {
    return PontoEm(codUsuario, marcacao, ParaQDateTime(data + hora));
}

bool Bate(EstacaoCarregada& estacao, int codUsuario, int marcacao, TDateTime hora, TDateTime data = Segunda()) {
    TPonto ponto = Batida(codUsuario, marcacao, hora, data);
    return SalvaPontoMostrando(estacao.banco, estacao.escala, estacao.usuarios.lista.get(), ponto);
}

// The columns of one user's day, read back as text.
QString Coluna(BaseTeste& base, const QString& coluna, int codUsuario = 12, TDateTime data = Segunda()) {
    return base.texto(QStringLiteral("SELECT %1 FROM PONTOS WHERE DATA = $1 AND COD_USUARIO = $2").arg(coluna),
                      {ParamData(ParaQDate(data)), ParamInteiro(codUsuario)});
}

QString Linhas(BaseTeste& base) { return base.texto(QStringLiteral("SELECT COUNT(*) FROM PONTOS")); }

// Shift 1 without tolerance, the default shift's times on every day; user 12 on it.
void PreparaFuncionario12(CenarioPonto& c) {
    std::array<DiaDoTurno, 7> dias;
    dias.fill(DiaDoTurno::Trabalho({HoraMs(8, 0), HoraMs(12, 0), HoraMs(14, 0), HoraMs(18, 0)}));
    AdicionaTurno(c.conexao(), dias, std::nullopt, std::nullopt, std::nullopt);
    AdicionaUsuario(c.conexao(), Funcionario(12, 1));
    c.carrega();
}

}  // namespace

class TstPontoSalva : public QObject {
    Q_OBJECT

private slots:
    void primeiraEDemaisBatidas_data() { AdicionaMotores(); }
    void primeiraEDemaisBatidas();
    void primeiraBatidaEmCadaMarcacao_data();
    void primeiraBatidaEmCadaMarcacao();
    void mesmaMarcacaoDuasVezes_data() { AdicionaMotores(); }
    void mesmaMarcacaoDuasVezes();
    void turnoEDiaDaPrimeiraBatidaFicam_data() { AdicionaMotores(); }
    void turnoEDiaDaPrimeiraBatidaFicam();
    void linhaSemDiaDaSemanaValido_data();
    void linhaSemDiaDaSemanaValido();
    void usuarioDesconhecidoUsaTurnoPadrao_data() { AdicionaMotores(); }
    void usuarioDesconhecidoUsaTurnoPadrao();
    void batidaNaoTrocaOutroDiaNemOutroUsuario_data() { AdicionaMotores(); }
    void batidaNaoTrocaOutroDiaNemOutroUsuario();
    void turnoAlteradoDepoisDasBatidas_data() { AdicionaMotores(); }
    void turnoAlteradoDepoisDasBatidas();

    void semHorarioNaPrimeiraBatida_data() { AdicionaMotores(); }
    void semHorarioNaPrimeiraBatida();
    void semHorarioNumaBatidaPosterior_data() { AdicionaMotores(); }
    void semHorarioNumaBatidaPosterior();
    void falhaDoBanco_data() { AdicionaMotores(); }
    void falhaDoBanco();
};

// Employee 12 of shift 1 punching on Monday 15 March 2004.
void TstPontoSalva::primeiraEDemaisBatidas() {
    CENARIO_PONTO(c);
    PreparaFuncionario12(c);

    QVERIFY(Bate(c.estacao, 12, 0, HM(8, 3, 12)));
    QCOMPARE(Linhas(c.base), QStringLiteral("1"));
    QCOMPARE(Coluna(c.base, "TURNO"), QStringLiteral("1"));
    QCOMPARE(Coluna(c.base, "DIA_SEMANA"), QStringLiteral("2"));
    QCOMPARE(Coluna(c.base, "ENTRADA1"), QStringLiteral("08:03:12"));
    QCOMPARE(Coluna(c.base, "SAIDA1"), QString());  // never punched: NULL
    QCOMPARE(Coluna(c.base, "TOTAL_DIA"), QStringLiteral("00:00:00"));
    QCOMPARE(Coluna(c.base, "ATRASADO"), QStringLiteral("True"));
    QCOMPARE(Coluna(c.base, "ADIANTADO"), QStringLiteral("False"));

    QVERIFY(Bate(c.estacao, 12, 1, HM(12, 1, 5)));
    QCOMPARE(Linhas(c.base), QStringLiteral("1"));
    QCOMPARE(Coluna(c.base, "SAIDA1"), QStringLiteral("12:01:05"));
    QCOMPARE(Coluna(c.base, "TOTAL_DIA"), QStringLiteral("03:57:53"));
    QCOMPARE(Coluna(c.base, "CREDITO"), QStringLiteral("00:00:00"));
    QCOMPARE(Coluna(c.base, "DEBITO"), QStringLiteral("04:02:07"));
    QCOMPARE(Coluna(c.base, "ATRASADO"), QStringLiteral("True"));

    QVERIFY(Bate(c.estacao, 12, 2, HM(13, 58)));
    QCOMPARE(Coluna(c.base, "TOTAL_DIA"), QStringLiteral("03:57:53"));  // an entry keeps the balance
    QCOMPARE(Coluna(c.base, "DEBITO"), QStringLiteral("04:02:07"));
    QCOMPARE(Coluna(c.base, "ADIANTADO"), QStringLiteral("True"));

    QVERIFY(Bate(c.estacao, 12, 3, HM(18, 5)));
    QCOMPARE(Coluna(c.base, "TOTAL_DIA"), QStringLiteral("08:04:53"));
    QCOMPARE(Coluna(c.base, "CREDITO"), QStringLiteral("00:04:53"));
    QCOMPARE(Coluna(c.base, "DEBITO"), QStringLiteral("00:00:00"));

    QVERIFY(Bate(c.estacao, 12, 4, HM(19, 0)));
    QVERIFY(Bate(c.estacao, 12, 5, HM(20, 30)));
    QCOMPARE(Coluna(c.base, "TOTAL_DIA"), QStringLiteral("09:34:53"));
    QCOMPARE(Coluna(c.base, "CREDITO"), QStringLiteral("01:34:53"));
    QCOMPARE(Linhas(c.base), QStringLiteral("1"));
    QVERIFY(c.caixas.mostradas.isEmpty());
}

void TstPontoSalva::primeiraBatidaEmCadaMarcacao_data() {
    AdicionaColunaMotor();
    QTest::addColumn<int>("marcacao");
    QTest::addColumn<QString>("debito");
    const QStringList colunas = {"ENTRADA1", "SAIDA1", "ENTRADA2", "SAIDA2", "EXTRA1", "EXTRA2"};
    for (MotorTeste motor : Motores())
        for (int m = 0; m < 6; ++m)
            LinhaMotor(motor, colunas[m]) << m << (m == 1 || m == 3 || m == 5 ? "08:00:00" : "00:00:00");
}

// One slot filled, the other five NULL; an exit with no entry owes the whole day.
void TstPontoSalva::primeiraBatidaEmCadaMarcacao() {
    CENARIO_PONTO(c);
    PreparaFuncionario12(c);
    QFETCH(int, marcacao);
    QVERIFY(Bate(c.estacao, 12, marcacao, HM(10, 0)));
    const QStringList colunas = {"ENTRADA1", "SAIDA1", "ENTRADA2", "SAIDA2", "EXTRA1", "EXTRA2"};
    for (int m = 0; m < 6; ++m)
        QCOMPARE(Coluna(c.base, colunas[m]), m == marcacao ? QStringLiteral("10:00:00") : QString());
    QTEST(Coluna(c.base, "DEBITO"), "debito");
    QCOMPARE(Coluna(c.base, "TOTAL_DIA"), QStringLiteral("00:00:00"));
}

// The second punch replaces the first; the flag set by the first stays set.
void TstPontoSalva::mesmaMarcacaoDuasVezes() {
    CENARIO_PONTO(c);
    PreparaFuncionario12(c);
    QVERIFY(Bate(c.estacao, 12, 0, HM(8, 30)));
    QVERIFY(Bate(c.estacao, 12, 0, HM(8, 0)));
    QCOMPARE(Coluna(c.base, "ENTRADA1"), QStringLiteral("08:00:00"));
    QCOMPARE(Coluna(c.base, "ATRASADO"), QStringLiteral("True"));
    QCOMPARE(Linhas(c.base), QStringLiteral("1"));
}

// TURNO and DIA_SEMANA come from the first punch; a later change of the user's shift
// judges later punches but does not rewrite them.
void TstPontoSalva::turnoEDiaDaPrimeiraBatidaFicam() {
    CENARIO_PONTO(c);
    PreparaFuncionario12(c);
    QVERIFY(Bate(c.estacao, 12, 0, HM(8, 0)));
    c.estacao.usuarios.lista->LocalizaCodigo(12)->Turno = 0;
    c.estacao.escala.turnos[0]->Dias[DayOfWeek(Segunda()) - 1].total = Ms(HM(4, 0));
    QVERIFY(Bate(c.estacao, 12, 1, HM(12, 0)));
    QCOMPARE(Coluna(c.base, "TURNO"), QStringLiteral("1"));
    QCOMPARE(Coluna(c.base, "DIA_SEMANA"), QStringLiteral("2"));
    QCOMPARE(Coluna(c.base, "DEBITO"), QStringLiteral("00:00:00"));
}

void TstPontoSalva::linhaSemDiaDaSemanaValido_data() {
    AdicionaColunaMotor();
    QTest::addColumn<QString>("diaSemana");  // as another program wrote it
    for (MotorTeste motor : Motores())
        for (const char* dia : {"NULL", "0", "8"})
            LinhaMotor(motor, QStringLiteral("DIA_SEMANA ") + QLatin1String(dia)) << QString::fromLatin1(dia);
}

// A day row without a valid weekday: the later punches are judged by the weekday of its
// date, and the row keeps what was stored.
void TstPontoSalva::linhaSemDiaDaSemanaValido() {
    CENARIO_PONTO(c);
    PreparaFuncionario12(c);
    QFETCH(QString, diaSemana);
    const Parametro valorDiaSemana =
        diaSemana == QLatin1String("NULL") ? ParamNulo(TipoCampo::Inteiro) : ParamInteiro(diaSemana.toInt());
    c.base.executa(QStringLiteral("INSERT INTO PONTOS (COD_USUARIO,TURNO,DATA,DIA_SEMANA,ENTRADA1) VALUES (12,1,$1,$2,$3)"),
                   {ParamData(ParaQDate(Segunda())), valorDiaSemana, ParamHora(HoraMs(8, 0))});
    c.estacao.escala.turnos[1]->Dias[DayOfWeek(Segunda()) - 1].total = Ms(HM(4, 0));  // only Monday expects four hours
    QVERIFY(Bate(c.estacao, 12, 1, HM(12, 0)));
    QCOMPARE(c.caixas.textos(), QStringList());
    QCOMPARE(Coluna(c.base, "SAIDA1"), QStringLiteral("12:00:00"));
    QCOMPARE(Coluna(c.base, "TOTAL_DIA"), QStringLiteral("04:00:00"));
    QCOMPARE(Coluna(c.base, "DEBITO"), QStringLiteral("00:00:00"));
    QCOMPARE(Coluna(c.base, "DIA_SEMANA"), diaSemana == QLatin1String("NULL") ? QString() : diaSemana);
}

void TstPontoSalva::usuarioDesconhecidoUsaTurnoPadrao() {
    CENARIO_PONTO(c);
    PreparaFuncionario12(c);
    QVERIFY(Bate(c.estacao, 99, 0, HM(8, 0)));
    QCOMPARE(Coluna(c.base, "TURNO", 99), QStringLiteral("0"));
    QCOMPARE(Coluna(c.base, "ATRASADO", 99), QStringLiteral("False"));
}

// Shift 1 changed from 08:00 to 09:00 with a tolerance of 15 minutes below after a late
// punch: the punch stored keeps its flags, a station that loads afterwards judges by the
// new times, and the station loaded before judges by what it loaded until it starts again.
void TstPontoSalva::turnoAlteradoDepoisDasBatidas() {
    CENARIO_PONTO(c);
    PreparaFuncionario12(c);
    QVERIFY(Bate(c.estacao, 12, 0, HM(8, 30)));
    TPontoConf alterado;
    alterado.Dias.fill(DiaDoTurno::Trabalho({HoraMs(9, 0), HoraMs(12, 0), HoraMs(13, 0), HoraMs(18, 0)}));
    alterado.ToleraAcima = 0;
    alterado.ToleraAbaixo = HoraMs(0, 15);
    alterado.Turno = 1;
    AlteraTurno(c.conexao(), alterado);

    EstacaoCarregada depois(c.base.banco());
    depois.carrega();
    const TDateTime terca = Segunda() + 1, quarta = Segunda() + 2;
    QVERIFY(Bate(depois, 12, 0, HM(8, 30), terca));
    QVERIFY(Bate(c.estacao, 12, 0, HM(8, 30), quarta));
    QCOMPARE(Coluna(c.base, "TURNO", 12, terca), QStringLiteral("1"));
    const auto bandeiras = [&c](TDateTime dia) {
        return QStringList{Coluna(c.base, "ATRASADO", 12, dia), Coluna(c.base, "ADIANTADO", 12, dia)};
    };
    QCOMPARE(bandeiras(Segunda()), (QStringList{QStringLiteral("True"), QStringLiteral("False")}));
    QCOMPARE(bandeiras(terca), (QStringList{QStringLiteral("False"), QStringLiteral("True")}));
    QCOMPARE(bandeiras(quarta), (QStringList{QStringLiteral("True"), QStringLiteral("False")}));
    QVERIFY(c.caixas.mostradas.isEmpty());
}

void TstPontoSalva::batidaNaoTrocaOutroDiaNemOutroUsuario() {
    CENARIO_PONTO(c);
    PreparaFuncionario12(c);
    AdicionaUsuario(c.conexao(), Funcionario(13, 1));
    CarregaUsuarios(c.base.banco(), c.estacao.escala, c.estacao.usuarios);
    QVERIFY(Bate(c.estacao, 12, 0, HM(8, 0)));
    QVERIFY(Bate(c.estacao, 13, 0, HM(8, 1)));
    QVERIFY(Bate(c.estacao, 12, 0, HM(8, 2), Segunda() + 1));
    QVERIFY(Bate(c.estacao, 12, 1, HM(12, 0)));
    QCOMPARE(Linhas(c.base), QStringLiteral("3"));
    QCOMPARE(Coluna(c.base, "SAIDA1", 13), QString());
    QCOMPARE(Coluna(c.base, "SAIDA1", 12, Segunda() + 1), QString());
    QCOMPARE(Coluna(c.base, "DIA_SEMANA", 12, Segunda() + 1), QStringLiteral("3"));
    QCOMPARE(Coluna(c.base, "SAIDA1"), QStringLiteral("12:00:00"));
}

// No schedule at all: the analysis fails with its cause, the insert with no column is
// refused, and the punch is not reported as stored.
void TstPontoSalva::semHorarioNaPrimeiraBatida() {
    CENARIO_PONTO(c);
    PreparaFuncionario12(c);
    c.estacao.escala.turnos.clear();
    QVERIFY(!Bate(c.estacao, 12, 0, HM(8, 0)));
    QCOMPARE(Linhas(c.base), QStringLiteral("0"));
    QCOMPARE(c.caixas.mostradas.size(), 2);
    QCOMPARE(c.caixas.mostradas[0],
             (MensagemMostrada{MensagemMostrada::Erro, QStringLiteral("Erro ao analizar defazegem do ponto.\r\nErro: "
                                                                      "Não há horário carregado para o turno 1.")}));
    QCOMPARE(c.caixas.mostradas[1].tipo, MensagemMostrada::Erro);
    QVERIFY(c.caixas.mostradas[1].texto.startsWith(QStringLiteral("Erro ao salvar ponto.\r\nErro: ")));
}

void TstPontoSalva::semHorarioNumaBatidaPosterior() {
    CENARIO_PONTO(c);
    PreparaFuncionario12(c);
    QVERIFY(Bate(c.estacao, 12, 0, HM(8, 0)));
    c.estacao.escala.turnos.clear();
    QVERIFY(!Bate(c.estacao, 12, 1, HM(12, 0)));
    QCOMPARE(Coluna(c.base, "SAIDA1"), QString());
    QCOMPARE(c.caixas.textos(), QStringList{QStringLiteral("Erro ao analizar defazegem do ponto.\r\nErro: "
                                                           "Não há horário carregado para o turno 1.")});
    // The extra entry needs no schedule: it is stored.
    QVERIFY(Bate(c.estacao, 12, 4, HM(19, 0)));
    QCOMPARE(Coluna(c.base, "EXTRA1"), QStringLiteral("19:00:00"));
}

void TstPontoSalva::falhaDoBanco() {
    CENARIO_PONTO(c);
    PreparaFuncionario12(c);
    c.base.executa(QStringLiteral("DROP TABLE PONTOS"));
    QVERIFY(!Bate(c.estacao, 12, 0, HM(8, 0)));
    QCOMPARE(c.caixas.mostradas.size(), 1);
    QVERIFY(c.caixas.mostradas[0].texto.startsWith(QStringLiteral("Erro ao salvar ponto.\r\nErro: ")));
    QVERIFY(c.caixas.mostradas[0].texto.size() > 30);
}

QTEST_GUILESS_MAIN(TstPontoSalva)
#include "tst_ponto_salva.moc"
