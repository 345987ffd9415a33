// Several stations punching the same employees on the same days at the same moment:
// each process of the test binary punches its own slot, and every day must end with
// one row per employee holding every punch, on both back ends.

#include "CenarioPonto.h"
#include "record/VerificacaoDiario.h"

#include <QtTest>

namespace {

constexpr int Processos = 4;  // one per scheduled slot: Entrada1, Saida1, Entrada2, Saida2
constexpr int Rodadas = 300;
constexpr int Funcionarios = 2;
constexpr qint64 PassoMs = 20;  // every process starts round r at the same instant

void EsperaAte(qint64 instante) {
    const qint64 falta = instante - QDateTime::currentMSecsSinceEpoch();
    if (falta > 0) QThread::msleep(static_cast<unsigned long>(falta));
}

TDateTime PrimeiroDia() { return EncodeDate(2024, 1, 1); }

// In a child: punch slot `marcacao` for every employee on each day, the rounds of all
// processes in step.
int BatePonto(TDatabase& banco, const QStringList& argumentos) {
    const int marcacao = argumentos.value(0).toInt();
    const qint64 inicio = argumentos.value(1).toLongLong();
    banco.Open();
    EstacaoCarregada estacao(banco);
    CarregaTurnos(banco, estacao.escala);
    CarregaUsuarios(banco, estacao.escala, estacao.usuarios);
    for (int rodada = 0; rodada < Rodadas; ++rodada) {
        EsperaAte(inicio + rodada * PassoMs);
        for (int codigo = 1; codigo <= Funcionarios; ++codigo) {
            TPonto ponto = PontoEm(codigo, marcacao, ParaQDateTime(PrimeiroDia() + rodada + HM(8 + 3 * marcacao, codigo)));
            if (!SalvaPonto(banco, estacao.escala, estacao.usuarios.lista.get(), ponto).gravado) return 1;
        }
    }
    return 0;
}

const bool registrada = RegistraTarefa(QStringLiteral("bate-ponto"), BatePonto);

}  // namespace

class TstPontoConcorrencia : public QObject {
    Q_OBJECT

private slots:
    void umaLinhaPorFuncionarioEDia_data() { AdicionaMotores(); }
    void umaLinhaPorFuncionarioEDia();
};

void TstPontoConcorrencia::umaLinhaPorFuncionarioEDia() {
    QVERIFY(registrada);
    CENARIO_PONTO(c);
    AdicionaTurnoComercial(c.conexao());
    for (int codigo = 1; codigo <= Funcionarios; ++codigo) AdicionaUsuario(c.conexao(), Funcionario(codigo, 1));

    const QString inicio = QString::number(QDateTime::currentMSecsSinceEpoch() + 3000);
    QList<QStringList> argumentos;
    for (int p = 0; p < Processos; ++p) argumentos << QStringList{QString::number(p), inicio};
    QCOMPARE(ExecutaEmProcessos(QStringLiteral("bate-ponto"), c.base.pasta(), argumentos),
             QList<int>(Processos, 0));

    const QString linhas = QString::number(Rodadas * Funcionarios);
    QCOMPARE(c.base.texto(QStringLiteral("SELECT COUNT(*) FROM PONTOS")), linhas);
    QCOMPARE(c.base.texto(QStringLiteral("SELECT COUNT(*) FROM PONTOS WHERE ENTRADA1 IS NOT NULL AND SAIDA1 IS NOT "
                                         "NULL AND ENTRADA2 IS NOT NULL AND SAIDA2 IS NOT NULL")),
             linhas);
    QCOMPARE(c.base.texto(QStringLiteral("SELECT COUNT(*) FROM PONTOS WHERE ENTRADA1 = $1 AND SAIDA2 = $2 AND COD_USUARIO = $3"),
                          {ParamHora(HoraMs(8, 1)), ParamHora(HoraMs(17, 1)), ParamInteiro(1)}),
             QString::number(Rodadas));

    // The journal: one row per punch, numbered 1..N without gap or repeat, the chain whole.
    const QString marcacoes = QString::number(Rodadas * Funcionarios * Processos);
    QCOMPARE(c.base.texto(QStringLiteral("SELECT COUNT(*) FROM DIARIO_PONTO WHERE TIPO = 7")), marcacoes);
    QCOMPARE(c.base.texto(QStringLiteral("SELECT COUNT(DISTINCT NSR) FROM DIARIO_PONTO")), marcacoes);
    QCOMPARE(c.base.texto(QStringLiteral("SELECT MIN(NSR) FROM DIARIO_PONTO")), QStringLiteral("1"));
    QCOMPARE(c.base.texto(QStringLiteral("SELECT MAX(NSR) FROM DIARIO_PONTO")), marcacoes);
    const ResultadoVerificacao verificacao = VerificaDiario(c.base.banco().conexao());
    QCOMPARE(verificacao.quebra, QString());
    QCOMPARE(verificacao.registros, Rodadas * Funcionarios * Processos);
}

VOZER_TESTE_MAIN(TstPontoConcorrencia)
#include "tst_ponto_concorrencia.moc"
