// The upgrade of older table layouts at start, on both back ends.

#include "BaseAntiga.h"
#include "BaseTeste.h"
#include "Cadastros.h"
#include "EsquemaLido.h"
#include "MensagensRoteiro.h"
#include "app/NucleoEstacao.h"
#include "data/EsquemaEstacao.h"
#include "attendance/uPontos.h"
#include "data/AtualizacaoVesk.h"
#include "data/EsquemaVesk.h"
#include "settings/Erro.h"
#include "store/Conexao.h"
#include "attendance/uUsuario.h"

#include <QtTest>
#include <future>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <thread>

Q_DECLARE_METATYPE(LayoutVesk)

namespace {

// Monday to Friday worked, the weekend off: the first shift of the fixture.
const std::array<bool, 7> SemanaComercial = {false, true, true, true, true, true, false};

QStringList CaixasEsperadas(const LayoutVesk& layout) {
    QStringList caixas;
    if (!layout.pontoconfComDiasUteis || !layout.pontoconfComTurno) caixas << TextoAtualizacaoConcluida;
    if (!layout.usuariosComTurno) caixas << TextoAtualizacaoConcluida;
    return caixas;
}

void IniciaDados(NucleoEstacao& nucleo) {
    nucleo.IniciaPontos();
    nucleo.IniciaUsuarios();
}

}  // namespace

class TstAtualizacao : public QObject {
    Q_OBJECT

private slots:
    void atualizaCadaLayout_data();
    void atualizaCadaLayout();
    void pontoconfVaziaSemDiasUteis_data() { AdicionaMotores(); }
    void pontoconfVaziaSemDiasUteis();
    void falhaDeUmPassoNaoDesfazOsAnteriores_data() { AdicionaMotores(); }
    void falhaDeUmPassoNaoDesfazOsAnteriores();
    void atualizadaNaoEsperaQuemEscreve_data() { AdicionaMotores(); }
    void atualizadaNaoEsperaQuemEscreve();
};

// Another program holds a write transaction (SQLite: the file's write lock; PostgreSQL:
// the schema lock of the stations and a write lock on PONTOS): an up-to-date start-up only
// reads, so it goes on at once and changes nothing. The station's own tables are there
// too, as an earlier start-up left them.
void TstAtualizacao::atualizadaNaoEsperaQuemEscreve() {
    BASE_TESTE(base);
    NucleoEstacao nucleo;
    nucleo.banco.DefinePasta(base.pasta());
    CriaTabelasVesk(nucleo.banco.conexao());
    AdicionaTurnoComercial(nucleo.banco.conexao());
    GaranteEsquemaEstacao(nucleo.banco.conexao());
    nucleo.banco.Close();
    std::promise<void> segurando, solta;
    std::thread outro([&] {
        if (base.motor() == MotorTeste::SQLite) {
            sqlite3* banco = nullptr;
            sqlite3_open_v2(QFile::encodeName(base.pasta() + "/vesk.sqlite").constData(), &banco, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_exec(banco, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            segurando.set_value();
            solta.get_future().wait_for(std::chrono::seconds(60));
            sqlite3_exec(banco, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(banco);
        } else {
            PGconn* servidor = PQconnectdb(base.conexaoServidor().toUtf8().constData());
            PQclear(PQexec(servidor, "BEGIN; SELECT pg_advisory_xact_lock(1447382859, 0); "
                                     "LOCK TABLE PONTOS IN ROW EXCLUSIVE MODE"));
            segurando.set_value();
            solta.get_future().wait_for(std::chrono::seconds(60));
            PQclear(PQexec(servidor, "COMMIT"));
            PQfinish(servidor);
        }
    });
    segurando.get_future().wait();
    MensagensRoteiro mensagens;
    QElapsedTimer tempo;
    tempo.start();
    QString erro;
    try {
        IniciaDados(nucleo);
    } catch (const std::exception& e) {
        erro = MensagemDe(e);
    }
    const qint64 ms = tempo.elapsed();
    solta.set_value();
    outro.join();
    QCOMPARE(erro, QString());
    QVERIFY2(ms < 20000, qPrintable(QString::number(ms)));  // a wait for the lock would last 30 s
    QVERIFY(mensagens.mostradas.isEmpty());
    QCOMPARE(DetectaLayout(nucleo.banco.conexao()), LayoutVesk::Atual());
}

void TstAtualizacao::atualizaCadaLayout_data() {
    AdicionaColunaMotor();
    QTest::addColumn<LayoutVesk>("layout");
    for (MotorTeste motor : Motores())
        for (const LayoutVesk& layout : TodosOsLayouts()) LinhaMotor(motor, DescreveLayout(layout)) << layout;
}

// Every old layout reaches the current one with every row kept, and the tables are declared
// as the releases before the schema module made them (kept in EsquemaEsperado); the start
// then loads the upgraded tables, and a second start finds nothing to do.
void TstAtualizacao::atualizaCadaLayout() {
    QFETCH(LayoutVesk, layout);
    BASE_TESTE(base);
    NucleoEstacao nucleo;
    nucleo.banco.DefinePasta(base.pasta());
    PreencheBaseAntiga(nucleo.banco, layout);
    const Retrato antes = TiraRetrato(nucleo.banco);

    MensagensRoteiro mensagens;
    IniciaDados(nucleo);
    QCOMPARE(mensagens.textos(), CaixasEsperadas(layout));
    QCOMPARE(EsquemaLido(nucleo.banco.conexao()), EsquemaEsperado(base.motor(), layout));
    QCOMPARE(DetectaLayout(nucleo.banco.conexao()), LayoutVesk::Atual());

    const Retrato esperado = RetratoAposPassos(antes, layout, 4);
    const Retrato depois = TiraRetrato(nucleo.banco);
    QCOMPARE(depois.pontoconf, esperado.pontoconf);
    QCOMPARE(depois.pontos, esperado.pontos);
    QCOMPARE(depois.usuarios, esperado.usuarios);

    for (int turno = 1; turno <= 3; ++turno) QVERIFY(TurnoExistente(nucleo.escala, turno));
    auto diasUteis = [](const TPontoConf* turno) {
        std::array<bool, 7> dias{};
        for (int w = 0; w < 7; ++w) dias[w] = turno->DiaUtil(w);
        return dias;
    };
    QCOMPARE(diasUteis(TurnoExistente(nucleo.escala, 1)), SemanaComercial);
    QCOMPARE(diasUteis(TurnoExistente(nucleo.escala, 2)), (std::array<bool, 7>{false, true, true, true, true, true, true}));
    QVERIFY(nucleo.usuarios.lista);

    mensagens.limpa();
    IniciaDados(nucleo);
    QVERIFY(mensagens.mostradas.isEmpty());
    QCOMPARE(EsquemaLido(nucleo.banco.conexao()), EsquemaEsperado(base.motor(), layout));
    QCOMPARE(TiraRetrato(nucleo.banco), esperado);
}

void TstAtualizacao::pontoconfVaziaSemDiasUteis() {
    BASE_TESTE(base);
    NucleoEstacao nucleo;
    nucleo.banco.DefinePasta(base.pasta());
    LayoutVesk layout;
    layout.pontoconfComDiasUteis = false;
    CriaTabelasVesk(nucleo.banco.conexao(), layout);
    int avisos = 0;
    AtualizaBaseDados(nucleo.banco.conexao(), [&] { ++avisos; });
    QCOMPARE(avisos, 1);
    QCOMPARE(DetectaLayout(nucleo.banco.conexao()), LayoutVesk::Atual());
    QCOMPARE(TiraRetrato(nucleo.banco).pontoconf, Linhas());
}

// A step whose statement fails leaves the error to the caller and its table as it was;
// the step before it stays done and still shows the completion box.
void TstAtualizacao::falhaDeUmPassoNaoDesfazOsAnteriores() {
    BASE_TESTE(base);
    NucleoEstacao nucleo;
    nucleo.banco.DefinePasta(base.pasta());
    PreencheBaseAntiga(nucleo.banco, LayoutVesk::MaisAntigo());
    base.executa(QStringLiteral("DROP TABLE PONTOS"));
    base.executa(QStringLiteral("DROP TABLE USUARIOS"));
    int avisos = 0;
    const AvisoDeConclusao conta = [&] { ++avisos; };

    QVERIFY_THROWS_EXCEPTION(std::exception, AtualizaBaseDados(nucleo.banco.conexao(), conta));
    QCOMPARE(avisos, 1);
    QVERIFY(TemColuna(nucleo.banco.conexao(), QStringLiteral("PONTOCONF"), QStringLiteral("SEGUNDA")));
    QVERIFY(!TemColuna(nucleo.banco.conexao(), QStringLiteral("PONTOCONF"), QStringLiteral("TURNO")));

    avisos = 0;
    QVERIFY_THROWS_EXCEPTION(std::exception, AtualizaUsuarios(nucleo.banco.conexao(), conta));
    QCOMPARE(avisos, 0);
}

QTEST_MAIN(TstAtualizacao)
#include "tst_atualizacao.moc"
