// The upgrade killed at every statement, and two stations upgrading one database at once.

#include "BaseAntiga.h"
#include "BaseTeste.h"
#include "MensagensRoteiro.h"
#include "store/uAtualiza.h"
#include "store/uAtualizaComandos.h"
#include "store/uAtualizaSQL.h"

#include <QThread>
#include <QtTest>
#include <csignal>

namespace {

// Child process: upgrades the database of the alias "VESK". Argument 1: the statement
// after which it kills itself (0: none); argument 2 "lento": it lingers after each
// statement, inside its step, so that another station surely arrives meanwhile.
const bool tarefaRegistrada = RegistraTarefa(QStringLiteral("atualiza"), [](const QStringList& argumentos) {
    const int morreApos = argumentos.value(0).toInt();
    const bool lento = argumentos.value(1) == QLatin1String("lento");
    int executados = 0;
    DefineObservadorComandos([&](const QString&) {
        if (++executados == morreApos) std::raise(SIGKILL);
        if (lento) QThread::msleep(50);
    });
    MensagensRoteiro mensagens;
    AtualizaBaseDados();
    AtualizaUsuarios();
    return 0;
});

// Statements of each step on the oldest layout with n shifts: probe and changes. The
// flags take one statement more for each of the fixture's second and third shifts, which
// work on other days than the first.
QList<int> ComandosPorPasso(int turnos) { return {3 + 2, 3, 4 + turnos, 3}; }

// As they run: a step that changes its table runs its probe twice, as a plain read and
// again inside its transaction.
QList<int> ComandosExecutadosPorPasso(int turnos) {
    QList<int> comandos = ComandosPorPasso(turnos);
    for (int& doPasso : comandos) ++doPasso;
    return comandos;
}

// The steps committed before the statement numbered `comando` (from 1) was run.
int PassosConcluidos(int comando, int turnos) {
    int passos = 0;
    int inicioDoProximo = 1;
    for (int comandos : ComandosExecutadosPorPasso(turnos)) {
        inicioDoProximo += comandos;
        if (inicioDoProximo <= comando) ++passos;
    }
    return passos;
}

void ComparaRetratos(const Retrato& obtido, const Retrato& esperado) {
    QCOMPARE(obtido.pontoconf, esperado.pontoconf);
    QCOMPARE(obtido.pontos, esperado.pontos);
    QCOMPARE(obtido.usuarios, esperado.usuarios);
}

}  // namespace

class TstAtualizacaoInterrompida : public QObject {
    Q_OBJECT

private slots:
    void mortaEmCadaComando_data() { AdicionaMotores(); }
    void mortaEmCadaComando();
    void duasEstacoesAoMesmoTempo_data() { AdicionaMotores(); }
    void duasEstacoesAoMesmoTempo();
};

// Whatever statement the process dies after, the next start finds each table in its old
// or its new layout with every schedule, punch and user, and finishes the upgrade.
void TstAtualizacaoInterrompida::mortaEmCadaComando() {
    QFETCH(MotorTeste, motor);
    EXIGE_MOTOR(motor);
    const LayoutVesk antigo = LayoutVesk::MaisAntigo();
    for (int comando = 1;; ++comando) {
        BaseTeste base(motor);
        PreencheBaseAntiga(antigo);
        const Retrato antes = TiraRetrato();
        const int turnos = antes.pontoconf.size();
        DataBaseVESK().Close();

        const QList<int> codigos = ExecutaEmProcessos(QStringLiteral("atualiza"), base.pasta(), {{QString::number(comando)}});
        if (codigos.first() == 0) {
            int total = 0;
            for (int comandos : ComandosExecutadosPorPasso(turnos)) total += comandos;
            QCOMPARE(comando, total + 1);
            break;
        }
        QVERIFY2(codigos.first() == -1, qPrintable(QStringLiteral("comando %1: saída %2").arg(comando).arg(codigos.first())));

        const int passos = PassosConcluidos(comando, turnos);
        QCOMPARE(DetectaLayout(), LayoutAposPassos(antigo, passos));
        ComparaRetratos(TiraRetrato(), RetratoAposPassos(antes, antigo, passos));

        MensagensRoteiro mensagens;
        AtualizaBaseDados();
        AtualizaUsuarios();
        QCOMPARE(DetectaLayout(), LayoutVesk::Atual());
        ComparaRetratos(TiraRetrato(), RetratoAposPassos(antes, antigo, 4));
    }
}

// One station upgrades, the other waits for each step and then finds it done: neither
// fails, and every row is there once.
void TstAtualizacaoInterrompida::duasEstacoesAoMesmoTempo() {
    BASE_TESTE(base);
    const LayoutVesk antigo = LayoutVesk::MaisAntigo();
    PreencheBaseAntiga(antigo);
    const Retrato antes = TiraRetrato();
    DataBaseVESK().Close();

    const QStringList lenta{QStringLiteral("0"), QStringLiteral("lento")};
    QCOMPARE(ExecutaEmProcessos(QStringLiteral("atualiza"), base.pasta(), {lenta, lenta}), QList<int>({0, 0}));
    QCOMPARE(DetectaLayout(), LayoutVesk::Atual());
    ComparaRetratos(TiraRetrato(), RetratoAposPassos(antes, antigo, 4));
}

VOZER_TESTE_MAIN(TstAtualizacaoInterrompida)
#include "tst_atualizacao_interrompida.moc"
