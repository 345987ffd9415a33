// The upgrade of older table layouts at start, on both back ends.

#include "BaseAntiga.h"
#include "BaseTeste.h"
#include "Cadastros.h"
#include "EscritaSQL.h"
#include "MensagensRoteiro.h"
#include "attendance/DiarioPonto.h"
#include "attendance/uPontos.h"
#include "settings/Erro.h"
#include "store/uAtualiza.h"
#include "store/uAtualizaComandos.h"
#include "store/uAtualizaSQL.h"
#include "users/uUsuario.h"

#include <QtTest>
#include <future>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <thread>

Q_DECLARE_METATYPE(LayoutVesk)

namespace {

const QString InsercaoPontoConf = QStringLiteral("INSERT INTO PONTOCONF(");

// Records the statements the upgrade runs; an insert of a shift shows as its start only.
class RegistroComandos {
public:
    RegistroComandos() {
        DefineObservadorComandos([this](const QString& sql) {
            comandos << (sql.startsWith(InsercaoPontoConf) ? InsercaoPontoConf : sql);
        });
    }
    ~RegistroComandos() { DefineObservadorComandos({}); }
    QStringList comandos;
};

QString TextoSonda(const QString& sonda) { return sonda + QStringLiteral(" LIMIT 0"); }

// Monday to Friday worked, the weekend off: the first shift of the fixture.
const std::array<bool, 7> SemanaComercial = {false, true, true, true, true, true, false};

TDateTime Horas(int horas) { return EncodeTime(horas, 0, 0); }

// The totals of the fixture's second shift: Monday to Friday eight hours, Saturday four.
TotaisDoTurno TotaisComSabado() {
    TotaisDoTurno totais;
    totais.fill(Horas(8));
    totais[0] = 0.0;
    totais[6] = Horas(4);
    return totais;
}

QStringList ComandosEsperados(const LayoutVesk& layout, int turnos) {
    QStringList comandos{TextoSonda(SondaDiasUteis)};
    // The second and third shifts work on other days than the first: each gets its own flags.
    if (!layout.pontoconfComDiasUteis)
        comandos << SQLAdicionaDiasUteis() << SQLMarcaDiasUteis(SemanaComercial)
                 << SQLMarcaDiasUteisDosTotais(TotaisComSabado()) << SQLMarcaDiasUteisDosTotais({});
    comandos << TextoSonda(SondaTurnoPontos);
    if (!layout.pontosComTurno) comandos << SQLAdicionaTurnoPontos << SQLTurnoUmPontos;
    comandos << TextoSonda(SondaTurnoPontoConf);
    if (!layout.pontoconfComTurno) {
        comandos << SQLSelecionaPontoConf << SQLApagaPontoConf << SQLCriaPontoConf();
        for (int i = 0; i < turnos; ++i) comandos << InsercaoPontoConf;
    }
    comandos << TextoSonda(SondaTurnoUsuarios);
    if (!layout.usuariosComTurno) comandos << SQLAdicionaTurnoUsuarios << SQLTurnoUmUsuarios;
    return comandos;
}

QStringList CaixasEsperadas(const LayoutVesk& layout) {
    QStringList caixas;
    if (!layout.pontoconfComDiasUteis || !layout.pontoconfComTurno) caixas << TextoAtualizacaoConcluida;
    if (!layout.usuariosComTurno) caixas << TextoAtualizacaoConcluida;
    return caixas;
}

// As the statements run: a probe that fails runs again inside the step's transaction,
// before the change.
QStringList ComSondasRepetidas(const QStringList& comandos) {
    QStringList executados;
    for (qsizetype i = 0; i < comandos.size(); ++i) {
        executados << comandos[i];
        const bool sonda = comandos[i].endsWith(QStringLiteral(" LIMIT 0"));
        if (sonda && i + 1 < comandos.size() && !comandos[i + 1].endsWith(QStringLiteral(" LIMIT 0"))) executados << comandos[i];
    }
    return executados;
}

void IniciaDados() {
    IniciaPontos();
    IniciaUsuarios();
}

QString Repete(const QString& texto, int vezes) { return texto.repeated(vezes); }

}  // namespace

class TstAtualizacao : public QObject {
    Q_OBJECT

private slots:
    void textosDoComando();
    void insercaoDeTurnoAntigo();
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
    CriaTabelas();
    AdicionaTurnoComercial();
    GaranteDiario();
    DataBaseVESK().Close();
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
    RegistroComandos registro;
    QElapsedTimer tempo;
    tempo.start();
    QString erro;
    try {
        IniciaDados();
    } catch (const std::exception& e) {
        erro = MensagemDe(e);
    }
    const qint64 ms = tempo.elapsed();
    solta.set_value();
    outro.join();
    QCOMPARE(erro, QString());
    QVERIFY2(ms < 20000, qPrintable(QString::number(ms)));  // a wait for the lock would last 30 s
    QCOMPARE(registro.comandos, ComandosEsperados(LayoutVesk::Atual(), 0));
    QVERIFY(mensagens.mostradas.isEmpty());
}

void TstAtualizacao::textosDoComando() {
    QCOMPARE(SQLMarcaDiasUteis(SemanaComercial),
             QStringLiteral("UPDATE PONTOCONF SET DOMINGO = False, SEGUNDA = True, TERCA = True, QUARTA = True, "
                            "QUINTA = True, SEXTA = True, SABADO = False, FERIADOS = TRUE"));
    QCOMPARE(SQLAdicionaDiasUteis(),
             QStringLiteral("ALTER TABLE PONTOCONF ADD SEGUNDA BOOLEAN, ADD TERCA BOOLEAN,ADD QUARTA BOOLEAN, "
                            "ADD QUINTA BOOLEAN, ADD SEXTA BOOLEAN,ADD SABADO BOOLEAN, ADD DOMINGO BOOLEAN, "
                            "ADD FERIADOS BOOLEAN"));

    QCOMPARE(SQLMarcaDiasUteisDosTotais(TotaisComSabado()),
             QStringLiteral("UPDATE PONTOCONF SET DOMINGO = False, SEGUNDA = True, TERCA = True, QUARTA = True, "
                            "QUINTA = True, SEXTA = True, SABADO = True WHERE TOTAL_DOMINGO = '00:00:00' AND "
                            "TOTAL_SEGUNDA = '08:00:00' AND TOTAL_TERCA = '08:00:00' AND TOTAL_QUARTA = '08:00:00' AND "
                            "TOTAL_QUINTA = '08:00:00' AND TOTAL_SEXTA = '08:00:00' AND TOTAL_SABADO = '04:00:00'"));
    QVERIFY(SQLMarcaDiasUteisDosTotais({}).endsWith(QStringLiteral("SABADO = False WHERE TOTAL_DOMINGO IS NULL AND "
                                                                   "TOTAL_SEGUNDA IS NULL AND TOTAL_TERCA IS NULL AND "
                                                                   "TOTAL_QUARTA IS NULL AND TOTAL_QUINTA IS NULL AND "
                                                                   "TOTAL_SEXTA IS NULL AND TOTAL_SABADO IS NULL")));

    const QString criacao = SQLCriaPontoConf();
    QVERIFY(criacao.startsWith(QStringLiteral("CREATE TABLE PONTOCONF(TURNO AUTOINC,SEGUNDA BOOLEAN,HORA1_SEGUNDA TIME")));
    QVERIFY(criacao.endsWith(QStringLiteral("TOLERA_ACIMA TIME,TOLERA_ABAIXO TIME,FERIADOS BOOLEAN,PRIMARY KEY(TURNO))")));
    const QString corpo = criacao.mid(criacao.indexOf(QLatin1Char('(')) + 1).chopped(QStringLiteral(",PRIMARY KEY(TURNO))").size());
    const QStringList colunas = corpo.split(QLatin1Char(','));
    QCOMPARE(colunas.size(), 46);
    QCOMPARE(colunas[7], QStringLiteral("TERCA BOOLEAN"));
    QCOMPARE(colunas[42], QStringLiteral("TOTAL_DOMINGO TIME"));
    QCOMPARE(colunas.filter(QStringLiteral(" BOOLEAN")).size(), 8);
}

// NULL booleans at the start, the middle and the end, NULL times, and the Portuguese and
// English boolean words of the old row's texts.
void TstAtualizacao::insercaoDeTurnoAntigo() {
    QStringList textos(45);
    textos[1] = textos[5] = QStringLiteral("08:00:00");  // HORA1_SEGUNDA, TOTAL_SEGUNDA
    textos[6] = QStringLiteral("Verdadeiro");            // TERCA
    textos[12] = QStringLiteral("Falso");                // QUARTA
    textos[18] = QStringLiteral("True");                 // QUINTA
    textos[24] = QStringLiteral("False");                // SEXTA
    textos[42] = QStringLiteral("00:10:00");             // TOLERA_ACIMA
    const QString insercao = SQLInserePontoConf(textos);

    QVERIFY(insercao.startsWith(QStringLiteral("INSERT INTO PONTOCONF(SEGUNDA, HORA1_SEGUNDA, HORA2_SEGUNDA")));
    const QString nulos = QStringLiteral("NULL,");
    const QString valores = QStringLiteral("(NULL,'08:00:00',") + Repete(nulos, 3) + QStringLiteral("'08:00:00',") +
                            QStringLiteral("TRUE,") + Repete(nulos, 5) + QStringLiteral("FALSE,") + Repete(nulos, 5) +
                            QStringLiteral("True,") + Repete(nulos, 5) + QStringLiteral("False,") + Repete(nulos, 5) +
                            Repete(nulos, 12) + QStringLiteral("'00:10:00',NULL,NULL)");
    QCOMPARE(insercao.section(QStringLiteral(" VALUES "), 1), valores);
    QVERIFY(insercao.section(QStringLiteral(" VALUES "), 0, 0).endsWith(QStringLiteral("TOLERA_ABAIXO, FERIADOS)")));
}

void TstAtualizacao::atualizaCadaLayout_data() {
    AdicionaColunaMotor();
    QTest::addColumn<LayoutVesk>("layout");
    for (MotorTeste motor : Motores())
        for (const LayoutVesk& layout : TodosOsLayouts()) LinhaMotor(motor, DescreveLayout(layout)) << layout;
}

// Every old layout reaches the current one with every row kept; the start then loads the
// upgraded tables, and a second start finds nothing to do.
void TstAtualizacao::atualizaCadaLayout() {
    QFETCH(LayoutVesk, layout);
    BASE_TESTE(base);
    PreencheBaseAntiga(layout);
    const Retrato antes = TiraRetrato();

    MensagensRoteiro mensagens;
    {
        RegistroComandos registro;
        IniciaDados();
        QCOMPARE(registro.comandos, ComSondasRepetidas(ComandosEsperados(layout, antes.pontoconf.size())));
    }
    QCOMPARE(mensagens.textos(), CaixasEsperadas(layout));
    QCOMPARE(DetectaLayout(), LayoutVesk::Atual());

    const Retrato esperado = RetratoAposPassos(antes, layout, 4);
    const Retrato depois = TiraRetrato();
    QCOMPARE(depois.pontoconf, esperado.pontoconf);
    QCOMPARE(depois.pontos, esperado.pontos);
    QCOMPARE(depois.usuarios, esperado.usuarios);

    for (int turno = 1; turno <= 3; ++turno) QVERIFY(TurnoExistente(turno));
    QCOMPARE(TurnoExistente(1)->DiasUteis, SemanaComercial);
    QCOMPARE(TurnoExistente(2)->DiasUteis, (std::array<bool, 7>{false, true, true, true, true, true, true}));
    QVERIFY(ListaUsuarios);

    mensagens.limpa();
    RegistroComandos registro;
    IniciaDados();
    QCOMPARE(registro.comandos, ComandosEsperados(LayoutVesk::Atual(), 0));
    QVERIFY(mensagens.mostradas.isEmpty());
}

void TstAtualizacao::pontoconfVaziaSemDiasUteis() {
    BASE_TESTE(base);
    LayoutVesk layout;
    layout.pontoconfComDiasUteis = false;
    CriaTabelas(layout);
    MensagensRoteiro mensagens;
    RegistroComandos registro;
    AtualizaBaseDados();
    QCOMPARE(registro.comandos, ComSondasRepetidas({TextoSonda(SondaDiasUteis), SQLAdicionaDiasUteis(), SQLMarcaDiasUteis({}),
                                             TextoSonda(SondaTurnoPontos), TextoSonda(SondaTurnoPontoConf)}));
    QCOMPARE(mensagens.textos(), QStringList{TextoAtualizacaoConcluida});
    QVERIFY(Sonda(SondaDiasUteis));
}

// A step whose statement fails leaves the error to the caller and its table as it was;
// the step before it stays done and still shows the completion box.
void TstAtualizacao::falhaDeUmPassoNaoDesfazOsAnteriores() {
    BASE_TESTE(base);
    PreencheBaseAntiga(LayoutVesk::MaisAntigo());
    base.executa(QStringLiteral("DROP TABLE PONTOS"));
    base.executa(QStringLiteral("DROP TABLE USUARIOS"));
    MensagensRoteiro mensagens;

    QVERIFY_THROWS_EXCEPTION(std::exception, AtualizaBaseDados());
    QCOMPARE(mensagens.textos(), QStringList{TextoAtualizacaoConcluida});
    QVERIFY(Sonda(SondaDiasUteis));
    QVERIFY(!Sonda(SondaTurnoPontoConf));

    mensagens.limpa();
    QVERIFY_THROWS_EXCEPTION(std::exception, AtualizaUsuarios());
    QVERIFY(mensagens.mostradas.isEmpty());
}

QTEST_MAIN(TstAtualizacao)
#include "tst_atualizacao.moc"
