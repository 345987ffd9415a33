// The upgrade killed at every statement, and two stations upgrading one database at once.

#include "BaseAntiga.h"
#include "BaseTeste.h"
#include "MensagensRoteiro.h"
#include "data/AtualizacaoVesk.h"
#include "data/EsquemaVesk.h"
#include "store/Banco.h"

#include <QThread>
#include <QtTest>
#include <csignal>

namespace {

void AtualizaTudo(TDatabase& banco, const ObservadorComandos& observador = {}) {
    AtualizaBaseDados(banco.conexao(), {}, observador);
    AtualizaUsuarios(banco.conexao(), {}, observador);
}

// Child process: upgrades the database of its folder. Argument 1: the statement
// after which it kills itself (0: none); argument 2 "lento": it lingers after each
// statement, inside its step, so that another station surely arrives meanwhile.
const bool tarefaRegistrada = RegistraTarefa(QStringLiteral("atualiza"), [](TDatabase& banco, const QStringList& argumentos) {
    const int morreApos = argumentos.value(0).toInt();
    const bool lento = argumentos.value(1) == QLatin1String("lento");
    int executados = 0;
    MensagensRoteiro mensagens;
    AtualizaTudo(banco, [&](const QString&) {
        if (++executados == morreApos) std::raise(SIGKILL);
        if (lento) QThread::msleep(50);
    });
    return 0;
});

// The number of upgrade steps done in a database of the oldest layout, found by its layout.
int PassosFeitos(const LayoutVesk& antigo, const LayoutVesk& encontrado) {
    for (int passos = 0; passos <= 4; ++passos)
        if (LayoutAposPassos(antigo, passos) == encontrado) return passos;
    return -1;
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
// or its new layout with every schedule, punch and user (the steps done so far, never
// fewer than after an earlier statement), and finishes the upgrade.
void TstAtualizacaoInterrompida::mortaEmCadaComando() {
    QFETCH(MotorTeste, motor);
    EXIGE_MOTOR(motor);
    const LayoutVesk antigo = LayoutVesk::MaisAntigo();
    int passosAntes = 0;
    for (int comando = 1;; ++comando) {
        BaseTeste base(motor);
        PreencheBaseAntiga(base.banco(), antigo);
        const Retrato antes = TiraRetrato(base.banco());
        base.banco().Close();

        const QList<int> codigos = ExecutaEmProcessos(QStringLiteral("atualiza"), base.pasta(), {{QString::number(comando)}});
        if (codigos.first() == 0) {
            QCOMPARE(passosAntes, 3);  // the last statement is the last step's change, before its commit
            break;
        }
        QVERIFY2(codigos.first() == -1, qPrintable(QStringLiteral("comando %1: saída %2").arg(comando).arg(codigos.first())));

        const int passos = PassosFeitos(antigo, DetectaLayout(base.banco().conexao()));
        QVERIFY2(passos >= passosAntes, qPrintable(QStringLiteral("comando %1: %2 passos").arg(comando).arg(passos)));
        passosAntes = passos;
        ComparaRetratos(TiraRetrato(base.banco()), RetratoAposPassos(antes, antigo, passos));

        MensagensRoteiro mensagens;
        AtualizaTudo(base.banco());
        QCOMPARE(DetectaLayout(base.banco().conexao()), LayoutVesk::Atual());
        ComparaRetratos(TiraRetrato(base.banco()), RetratoAposPassos(antes, antigo, 4));
    }
}

// One station upgrades, the other waits for each step and then finds it done: neither
// fails, and every row is there once.
void TstAtualizacaoInterrompida::duasEstacoesAoMesmoTempo() {
    BASE_TESTE(base);
    const LayoutVesk antigo = LayoutVesk::MaisAntigo();
    PreencheBaseAntiga(base.banco(), antigo);
    const Retrato antes = TiraRetrato(base.banco());
    base.banco().Close();

    const QStringList lenta{QStringLiteral("0"), QStringLiteral("lento")};
    QCOMPARE(ExecutaEmProcessos(QStringLiteral("atualiza"), base.pasta(), {lenta, lenta}), QList<int>({0, 0}));
    QCOMPARE(DetectaLayout(base.banco().conexao()), LayoutVesk::Atual());
    ComparaRetratos(TiraRetrato(base.banco()), RetratoAposPassos(antes, antigo, 4));
}

VOZER_TESTE_MAIN(TstAtualizacaoInterrompida)
#include "tst_atualizacao_interrompida.moc"
