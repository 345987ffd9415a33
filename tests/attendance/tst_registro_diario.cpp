// The punch journal on both back ends: a row per stored punch in the punch's own
// transaction, numbered without gaps and chained; rows that cannot be changed or deleted;
// a station killed mid-punch leaves PONTOS and the journal agreeing; tampering found, by
// the chain and by the anchors the station keeps outside the database.

#include "CenarioPonto.h"
#include "ExecucaoPrograma.h"
#include "record/AncorasDiario.h"
#include "record/CadeiaDoDiario.h"
#include "record/CadastroDoRegistro.h"
#include "record/ConferenciaDasMarcacoes.h"
#include "record/ComprovantePdf.h"
#include "record/DiarioPonto.h"
#include "record/Estacao.h"
#include "record/RegistrosAfd.h"
#include "record/RepositorioEmpregados.h"
#include "record/TabelasDoRegistro.h"
#include "record/RepositorioDiario.h"
#include "record/VerificacaoDiario.h"
#include "store/Conexao.h"

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QProcess>
#include <QtTest>
#include <csignal>
#include <sys/stat.h>

namespace {

TDateTime Dia() { return EncodeDate(2026, 3, 2); }

// In a child: punches Entrada1 of employee 1 on one day after the other until killed.
int BateSemParar(TDatabase& banco, const QStringList&) {
    banco.Open();
    EstacaoCarregada estacao(banco);
    CarregaTurnos(banco, estacao.escala);
    CarregaUsuarios(banco, estacao.escala, estacao.usuarios);
    for (int dia = 0; dia < 100000; ++dia)
        if (!estacao.bate(1, 0, Dia() + dia, HM(8, 0))) return 1;
    return 0;
}

// A punch row as the journal was written before the AFD's date-time fields went to the
// minute: its hash over the fields with their seconds. hash: the one to store (empty: the
// right one). Answers the hash stored.
QString InsereMarcacaoAntiga(Conexao& conexao, qint64 nsr, const QString& dataHora, const QString& anterior, const QString& hash = {}) {
    const QByteArray campos = QByteArray::number(nsr).rightJustified(9, '0') + '7' + dataHora.toLatin1() +
                              QByteArray(12, '0') + dataHora.toLatin1() + "03" + '0';
    const QString certo =
        QString::fromLatin1(QCryptographicHash::hash(campos + anterior.toLatin1(), QCryptographicHash::Sha256).toHex());
    const QString gravado = hash.isEmpty() ? certo : hash;
    // The server's trigger would number and chain the row itself, as releases since then do.
    const bool servidor = conexao.Motor() == TipoMotor::PostgreSQL;
    if (servidor) conexao.Executa(QStringLiteral("ALTER TABLE DIARIO_PONTO DISABLE TRIGGER DIARIO_PONTO_NSR_SEGUINTE"));
    conexao.Executa(
        QStringLiteral("INSERT INTO DIARIO_PONTO (NSR,TIPO,COD_USUARIO,DIA,DATA_HORA,GRAVACAO,ESTACAO,COLETOR,OFFLINE,MARCACAO,"
                       "HASH_SHA256) VALUES ($1,7,2,$2,$3,$3,'antiga','03',0,0,$4)"),
        {ParamInteiro(nsr), ParamTexto(dataHora.left(10)), ParamTexto(dataHora), ParamTexto(gravado)});
    if (servidor) conexao.Executa(QStringLiteral("ALTER TABLE DIARIO_PONTO ENABLE TRIGGER DIARIO_PONTO_NSR_SEGUINTE"));
    return gravado;
}

// The text that pdftotext reads in a PDF; empty when it cannot.
QString TextoDoPdf(const QByteArray& pdf) {
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("c.pdf"));
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(pdf) != pdf.size()) return {};
    arquivo.close();
    QProcess leitor;
    leitor.start(QStringLiteral("pdftotext"), {caminho, QStringLiteral("-")});
    return leitor.waitForFinished(30000) ? QString::fromUtf8(leitor.readAllStandardOutput()) : QString();
}

const bool registrada = RegistraTarefa(QStringLiteral("bate-sem-parar"), BateSemParar);

void PreparaFuncionarios(Conexao& conexao) {
    AdicionaTurnoComercial(conexao);
    AdicionaUsuario(conexao, Funcionario(1, 1, QStringLiteral("Ana Paula Ferreira")));
    AdicionaUsuario(conexao, Funcionario(2, 1));
}

// What lifts the journal's guards against UPDATE, DELETE and a chosen NSR, on each back
// end (on the server, as its superuser: the stations' role cannot).
QStringList LiberaDiario(MotorTeste motor) {
    if (motor == MotorTeste::SQLite)
        return {QStringLiteral("DROP TRIGGER DIARIO_PONTO_SEM_ALTERACAO"), QStringLiteral("DROP TRIGGER DIARIO_PONTO_SEM_EXCLUSAO"),
                QStringLiteral("DROP TRIGGER DIARIO_PONTO_NSR_SEGUINTE")};
    return {QStringLiteral("ALTER TABLE DIARIO_PONTO DISABLE TRIGGER USER"),
            QStringLiteral("GRANT UPDATE, DELETE ON DIARIO_PONTO TO CURRENT_USER")};
}

// The guards as they were, put back by whoever lifted them to cover the change.
class GuardasDoDiario {
public:
    explicit GuardasDoDiario(BaseTeste& base) : base_(base) {
        if (base.motor() == MotorTeste::SQLite)
            gatilhos_ = base.texto(QStringLiteral("SELECT group_concat(sql, char(30)) FROM sqlite_master WHERE type = "
                                                  "'trigger' AND tbl_name = 'DIARIO_PONTO'")).split(QChar(30));
    }
    void PoeDeVolta() {
        if (base_.motor() == MotorTeste::PostgreSQL) {
            base_.executa(QStringLiteral("ALTER TABLE DIARIO_PONTO ENABLE TRIGGER USER"));
            base_.executa(QStringLiteral("REVOKE UPDATE, DELETE ON DIARIO_PONTO FROM CURRENT_USER"));
            return;
        }
        for (const QString& gatilho : gatilhos_) {
            base_.executa(QStringLiteral("DROP TRIGGER IF EXISTS ") + gatilho.section(u' ', 2, 2));
            base_.executa(gatilho);
        }
    }

private:
    BaseTeste& base_;
    QStringList gatilhos_;
};

// A punch of the station on Dia(), anchored in ancora.
PontoSalvo BateAncorado(CenarioPonto& c, int codigo, int marcacao, TDateTime hora, const QString& ancora) {
    TPonto ponto = PontoEm(codigo, marcacao, ParaQDateTime(Dia() + hora));
    return SalvaPonto(c.base.banco(), c.estacao.escala, c.estacao.usuarios.lista.get(), ponto, ancora);
}

QList<RegistroDiario> Diario(Conexao& conexao) {
    QList<RegistroDiario> linhas;
    RepositorioDiario(conexao).Percorre(1, std::nullopt, std::nullopt, [&](const RegistroDiario& r) {
        linhas << r;
        return true;
    });
    return linhas;
}

QByteArray Le(const QString& caminho) {
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

// The punch rows' chain computed again from the first, as whoever rewrites the journal would.
void RefazCadeia(CenarioPonto& c) {
    QString anterior;
    for (RegistroDiario r : Diario(c.conexao())) {
        if (r.tipo != 7) continue;
        r.hash = Afd::HashMarcacao(r, anterior);
        c.base.executa(QStringLiteral("UPDATE DIARIO_PONTO SET HASH_SHA256 = $1 WHERE NSR = $2"),
                       {ParamTexto(r.hash), ParamInteiro(r.nsr)});
        anterior = r.hash;
    }
}

// The journal's own chain computed again from the first row, as whoever knows how would.
void RefazCadeiaPropria(CenarioPonto& c) {
    QList<std::pair<qint64, QString>> hashes;
    QString anterior;
    RepositorioDiario(c.conexao()).PercorreComCorpo([&](const RegistroDiario& r, const QByteArray& corpo) {
        anterior = HashDoDiario(anterior, corpo);
        hashes.append({r.nsr, anterior});
        return true;
    });
    for (const auto& [nsr, hash] : hashes)
        c.base.executa(QStringLiteral("UPDATE DIARIO_PONTO SET HASH_DIARIO = $1 WHERE NSR = $2"), {ParamTexto(hash), ParamInteiro(nsr)});
}

// The last punch (NSR 4) deleted and another written with its NSR and a right AFD hash,
// chained on the punch before it, as whoever knows the AFD would forge it.
void ForjaUltimaMarcacao(CenarioPonto& c) {
    const QList<RegistroDiario> linhas = Diario(c.conexao());
    RegistroDiario forjada = linhas[3];
    forjada.dataHora = Afd::DataHora(ParaQDateTime(Dia() + HM(18, 0)));
    forjada.hash = Afd::HashMarcacao(forjada, linhas[2].hash);
    c.base.executa(QStringLiteral("DELETE FROM DIARIO_PONTO WHERE NSR = 4"));
    c.base.executa(QStringLiteral("INSERT INTO DIARIO_PONTO (NSR, TIPO, COD_USUARIO, CPF, DIA, DATA_HORA, GRAVACAO, ESTACAO, COLETOR, "
                                  "OFFLINE, MARCACAO, HASH_SHA256) VALUES (4, 7, $1, $2, $3, $4, $5, $6, '03', 0, $7, $8)"),
                   {ParamInteiro(forjada.codUsuario), ParamTexto(forjada.cpf), ParamTexto(forjada.dataHora.left(10)),
                    ParamTexto(forjada.dataHora), ParamTexto(forjada.gravacao), ParamTexto(forjada.estacao),
                    ParamInteiro(forjada.marcacao), ParamTexto(forjada.hash)});
}

// How the rows are rewritten after the SQL of a case.
enum class Reescrita { Nenhuma, CadeiaAfd, AsDuasCadeias, Forjada };

// What happens to the anchor file between two punches of a station that keeps it open.
enum class MudancaDaAncora { Apagada, Renomeada, PastaRenomeada, TrocadaPorLink };

// What happens to a data folder named through a link between two namings of its anchor file.
enum class MudancaDaPasta { AtalhoMovido, PastaMovidaComLinkNoLugar, PastaAcimaMovidaComLink, PastaTrocada };

// Runs a command of the system, as whoever moves folders and links under a station would.
void Sistema(const QString& comando, const QStringList& argumentos) {
    QCOMPARE(QProcess::execute(comando, argumentos), 0);
}

}  // namespace

Q_DECLARE_METATYPE(Reescrita)
Q_DECLARE_METATYPE(MudancaDaAncora)
Q_DECLARE_METATYPE(MudancaDaPasta)
Q_DECLARE_METATYPE(RegistroDiario)

class TstRegistroDiario : public QObject {
    Q_OBJECT

private slots:
    void cadaMarcacaoTemSuaLinha_data() { AdicionaMotores(); }
    void cadaMarcacaoTemSuaLinha();
    void linhasNaoMudamNemSaem_data() { AdicionaMotores(); }
    void linhasNaoMudamNemSaem();
    void marcacaoRepetidaAposConexaoPerdida_data() { AdicionaMotores(); }
    void marcacaoRepetidaAposConexaoPerdida();
    void estacaoMortaNoMeioDaMarcacao_data() { AdicionaMotores(); }
    void estacaoMortaNoMeioDaMarcacao();
    void adulteracaoEncontrada_data();
    void adulteracaoEncontrada();
    void ancorasAcusamAdulteracao_data();
    void ancorasAcusamAdulteracao();
    void ancorasAntigasSemCadeiaPropria_data() { AdicionaMotores(); }
    void ancorasAntigasSemCadeiaPropria();
    void ancoraSoDepoisDoCommit_data() { AdicionaMotores(); }
    void ancoraSoDepoisDoCommit();
    void ancoraQueFalhaNaoPerdeOPonto_data() { AdicionaMotores(); }
    void ancoraQueFalhaNaoPerdeOPonto();
    void ancorasDeCadaPastaDeDados();
    void ancoraSegueAPastaDeDados_data();
    void ancoraSegueAPastaDeDados();
    void ancoraSegueOArquivo_data();
    void ancoraSegueOArquivo();
    void resumoDasColunasNaoMuda_data();
    void resumoDasColunasNaoMuda();
    void hashesDeAntesEDepoisDoMinuto_data();
    void hashesDeAntesEDepoisDoMinuto();
    void comprovantesDasUltimasHoras_data() { AdicionaMotores(); }
    void comprovantesDasUltimasHoras();
    void textosGravadosComoDigitados_data() { AdicionaMotores(); }
    void textosGravadosComoDigitados();
    void comprovanteForaDoLatin1_data();
    void comprovanteForaDoLatin1();
    void conferenciaApontaMarcacoesQueNaoBatem_data();
    void conferenciaApontaMarcacoesQueNaoBatem();
};

void TstRegistroDiario::cadaMarcacaoTemSuaLinha() {
    CENARIO_PONTO(c);
    PreparaFuncionarios(c.conexao());
    c.carrega();
    c.relogio.Define(Dia() + HM(7, 0));
    DefineEmpregado(c.conexao(), {1, QStringLiteral("11144477735"), QDate(2020, 1, 6), QStringLiteral("Padeira")});
    c.relogio.Define(Dia() + HM(8, 3, 12, 400));
    QVERIFY(c.bate(1, 0, Dia(), HM(8, 3, 12, 400)));
    QVERIFY(c.bate(2, 0, Dia(), HM(8, 4, 30)));   // no CPF: stored all the same
    QVERIFY(c.bate(77, 4, Dia(), HM(9, 0)));      // not even a user
    QVERIFY(c.bate(1, 1, Dia(), HM(12, 1, 5)));

    QCOMPARE(c.base.texto(QStringLiteral("SELECT COUNT(*) FROM DIARIO_PONTO")), QStringLiteral("5"));
    QCOMPARE(c.base.texto(QStringLiteral("SELECT TIPO FROM DIARIO_PONTO WHERE NSR = 1")), QStringLiteral("5"));
    QCOMPARE(c.base.texto(QStringLiteral("SELECT CPF FROM DIARIO_PONTO WHERE NSR = 2")), QStringLiteral("11144477735"));
    QCOMPARE(c.base.texto(QStringLiteral("SELECT CPF FROM DIARIO_PONTO WHERE NSR = 3")), QString());
    QCOMPARE(c.base.texto(QStringLiteral("SELECT COD_USUARIO FROM DIARIO_PONTO WHERE NSR = 4")), QStringLiteral("77"));
    QCOMPARE(c.base.texto(QStringLiteral("SELECT MARCACAO FROM DIARIO_PONTO WHERE NSR = 5")), QStringLiteral("1"));
    const QString dataHora = c.base.texto(QStringLiteral("SELECT DATA_HORA FROM DIARIO_PONTO WHERE NSR = 2"));
    QCOMPARE(dataHora.left(19), QStringLiteral("2026-03-02T08:03:12"));
    QCOMPARE(Afd::Momento(dataHora), ParaQDateTime(Dia() + HM(8, 3, 12)));
    QCOMPARE(c.base.texto(QStringLiteral("SELECT COLETOR FROM DIARIO_PONTO WHERE NSR = 2")), QStringLiteral("03"));
    QCOMPARE(c.base.texto(QStringLiteral("SELECT ESTACAO FROM DIARIO_PONTO WHERE NSR = 2")), NomeDaEstacao());
    const ResultadoVerificacao v = VerificaDiario(c.conexao());
    QCOMPARE(v.quebra, QString());
    QCOMPARE(v.registros, 5);
}

void TstRegistroDiario::linhasNaoMudamNemSaem() {
    CENARIO_PONTO(c);
    PreparaFuncionarios(c.conexao());
    c.carrega();
    QVERIFY(c.bate(1, 0, Dia(), HM(8, 0)));
    c.base.banco().Close();
    QVERIFY_THROWS_EXCEPTION(std::exception, c.base.executa(QStringLiteral("UPDATE DIARIO_PONTO SET CPF = '1'")));
    QVERIFY_THROWS_EXCEPTION(std::exception, c.base.executa(QStringLiteral("DELETE FROM DIARIO_PONTO")));
    if (c.base.motor() == MotorTeste::PostgreSQL)
        QVERIFY_THROWS_EXCEPTION(std::exception, c.base.executa(QStringLiteral("TRUNCATE DIARIO_PONTO")));
    QCOMPARE(c.base.texto(QStringLiteral("SELECT COUNT(*) FROM DIARIO_PONTO WHERE CPF IS NULL")), QStringLiteral("1"));
}

// A punch run again on a new connection, because the answer to its commit was lost, finds
// its journal row when that commit went through, and adds it when it did not.
void TstRegistroDiario::marcacaoRepetidaAposConexaoPerdida() {
    CENARIO_PONTO(c);
    PreparaFuncionarios(c.conexao());
    c.carrega();
    QVERIFY(c.bate(1, 0, Dia(), HM(8, 0)));
    TransacaoDoDiario(c.conexao(), [&] { RegistraMarcacao(c.conexao(), 1, ParaQDateTime(Dia() + HM(8, 0)), 0, true); });
    QCOMPARE(c.base.texto(QStringLiteral("SELECT COUNT(*) FROM DIARIO_PONTO WHERE TIPO = 7")), QStringLiteral("1"));

    TransacaoDoDiario(c.conexao(), [&] { RegistraMarcacao(c.conexao(), 1, ParaQDateTime(Dia() + HM(12, 0)), 1, true); });
    QCOMPARE(c.base.texto(QStringLiteral("SELECT COUNT(*) FROM DIARIO_PONTO WHERE TIPO = 7")), QStringLiteral("2"));
    QCOMPARE(VerificaDiario(c.conexao()).quebra, QString());
}

void TstRegistroDiario::estacaoMortaNoMeioDaMarcacao() {
    QVERIFY(registrada);
    CENARIO_PONTO(c);
    PreparaFuncionarios(c.conexao());
    GaranteEsquemaEstacao(c.conexao());
    c.base.banco().Close();
    QProcess filho;
    filho.setProcessChannelMode(QProcess::ForwardedChannels);
    filho.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--tarefa-vozer"), QStringLiteral("bate-sem-parar"), c.base.pasta()});
    QVERIFY(filho.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(c.base.texto(QStringLiteral("SELECT COUNT(*) FROM DIARIO_PONTO")).toInt() >= 40, 60000);
    ::kill(static_cast<pid_t>(filho.processId()), SIGKILL);
    QVERIFY(filho.waitForFinished(10000));
    // The server may still be finishing the killed station's session (a commit it had
    // sent): the counts below read the journal and PONTOS once it is gone.
    if (c.base.motor() == MotorTeste::PostgreSQL)
        QTRY_COMPARE_WITH_TIMEOUT(c.base.texto(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = "
                                                              "current_database() AND pid <> pg_backend_pid()")),
                                  QStringLiteral("0"), 10000);

    const QString marcacoes = c.base.texto(QStringLiteral("SELECT COUNT(*) FROM DIARIO_PONTO"));
    QCOMPARE(c.base.texto(QStringLiteral("SELECT COUNT(*) FROM PONTOS WHERE ENTRADA1 IS NOT NULL")), marcacoes);
    QCOMPARE(c.base.texto(QStringLiteral("SELECT MAX(NSR) FROM DIARIO_PONTO")), marcacoes);
    QCOMPARE(VerificaDiario(c.conexao()).quebra, QString());
    // The next punch goes on from there.
    c.carrega();
    QVERIFY(c.bate(2, 0, Dia(), HM(8, 0)));
    QCOMPARE(VerificaDiario(c.conexao()).registros, marcacoes.toInt() + 1);
}

void TstRegistroDiario::adulteracaoEncontrada_data() {
    AdicionaColunaMotor();
    QTest::addColumn<QStringList>("adulteracao");
    QTest::addColumn<QString>("quebra");
    for (MotorTeste m : Motores()) {
        const QStringList libera = LiberaDiario(m);
        LinhaMotor(m, QStringLiteral("hora mudada"))
            << libera + QStringList{QStringLiteral("UPDATE DIARIO_PONTO SET DATA_HORA = REPLACE(DATA_HORA, 'T08:', 'T07:') WHERE NSR = 1")}
            << QStringLiteral("NSR 1: o código hash");
        LinhaMotor(m, QStringLiteral("linha apagada"))
            << libera + QStringList{QStringLiteral("DELETE FROM DIARIO_PONTO WHERE NSR = 2")}
            << QStringLiteral("Falta o NSR 2: depois do NSR 1 vem o NSR 3.");
        LinhaMotor(m, QStringLiteral("CPF trocado"))
            << libera + QStringList{QStringLiteral("UPDATE DIARIO_PONTO SET CPF = '52998224725' WHERE NSR = 3")}
            << QStringLiteral("NSR 3: o código hash");
    }
}

void TstRegistroDiario::adulteracaoEncontrada() {
    QFETCH(QStringList, adulteracao);
    QFETCH(QString, quebra);
    CENARIO_PONTO(c);
    PreparaFuncionarios(c.conexao());
    c.carrega();
    for (int codigo = 1; codigo <= 2; ++codigo)
        for (int marcacao = 0; marcacao < 2; ++marcacao) QVERIFY(c.bate(codigo, marcacao, Dia(), HM(8 + 4 * marcacao, codigo)));
    QCOMPARE(VerificaDiario(c.conexao()).quebra, QString());
    c.base.banco().Close();
    for (const QString& sql : adulteracao) c.base.executa(sql);
    QVERIFY2(VerificaDiario(c.conexao()).quebra.startsWith(quebra), qPrintable(VerificaDiario(c.conexao()).quebra));
}

// Four punches anchored by two stations (NSR 1-2 and 3-4), the employer and an employee
// (NSR 5-6) written by vesk-admin, anchored in its user's file; the journal then rewritten
// by whoever holds the database's rights, the guards lifted and put back: vesk-admin
// verificar --ancora names every row changed or missing, by the anchors and by the
// journal's own chain, and confirms the rows when nothing was. The AFD's chain alone sees
// none of it.
void TstRegistroDiario::ancorasAcusamAdulteracao_data() {
    AdicionaColunaMotor();
    QTest::addColumn<QStringList>("adulteracao");
    QTest::addColumn<Reescrita>("reescrita");
    QTest::addColumn<QStringList>("divergencias");  // the start of each line reported by the anchors
    QTest::addColumn<QStringList>("cadeiaPropria");  // then by the own chain
    QTest::addColumn<QString>("erro");
    const QString ancoras = QStringLiteral("âncoras das estações: %1 divergência(s)");
    const QString propria = QStringLiteral("cadeia própria: %1 linha(s)");
    const auto naoConfere = [](std::initializer_list<int> nsrs, const char* com = " não confere com a âncora") {
        QStringList linhas;
        for (int nsr : nsrs) linhas << QStringLiteral("NSR %1%2").arg(nsr).arg(QString::fromUtf8(com));
        return linhas;
    };
    const auto propriaNaoConfere = [&](std::initializer_list<int> nsrs) {
        return naoConfere(nsrs, ": o código hash próprio do registro não confere");
    };
    const QString horaMudada = QStringLiteral("UPDATE DIARIO_PONTO SET DATA_HORA = REPLACE(DATA_HORA, 'T08:', 'T07:') WHERE NSR = 1");
    for (MotorTeste m : Motores()) {
        const QStringList libera = LiberaDiario(m);
        LinhaMotor(m, QStringLiteral("nada mudado")) << QStringList() << Reescrita::Nenhuma << QStringList() << QStringList() << QString();
        // both chains see it
        LinhaMotor(m, QStringLiteral("hora mudada e cadeia refeita"))
            << libera + QStringList{horaMudada} << Reescrita::CadeiaAfd << naoConfere({1, 2, 3, 4}) << propriaNaoConfere({1, 2, 3, 4})
            << ancoras.arg(4);
        LinhaMotor(m, QStringLiteral("DIA trocado"))
            << libera + QStringList{QStringLiteral("UPDATE DIARIO_PONTO SET DIA = '2026-03-03' WHERE NSR = 2")} << Reescrita::Nenhuma
            << naoConfere({2}) << propriaNaoConfere({2}) << ancoras.arg(1);
        LinhaMotor(m, QStringLiteral("COD_USUARIO trocado"))
            << libera + QStringList{QStringLiteral("UPDATE DIARIO_PONTO SET COD_USUARIO = 1 WHERE NSR = 3")} << Reescrita::Nenhuma
            << naoConfere({3}) << propriaNaoConfere({3}) << ancoras.arg(1);
        LinhaMotor(m, QStringLiteral("CPF do empregado trocado"))
            << libera + QStringList{QStringLiteral("UPDATE DIARIO_PONTO SET CPF = '11144477735' WHERE NSR = 6")} << Reescrita::Nenhuma
            << naoConfere({6}) << propriaNaoConfere({6}) << ancoras.arg(1);
        LinhaMotor(m, QStringLiteral("NSR forjado com hash certo"))
            << libera << Reescrita::Forjada << naoConfere({4})
            << QStringList{QStringLiteral("NSR 4: falta o código hash próprio"), propriaNaoConfere({5})[0]} << ancoras.arg(1);
        // the anchors alone see it
        LinhaMotor(m, QStringLiteral("hora mudada e as duas cadeias refeitas"))
            << libera + QStringList{horaMudada} << Reescrita::AsDuasCadeias << naoConfere({1, 2, 3, 4, 5, 6}) << QStringList()
            << ancoras.arg(6);
        LinhaMotor(m, QStringLiteral("duas últimas apagadas"))
            << libera + QStringList{QStringLiteral("DELETE FROM DIARIO_PONTO WHERE NSR >= 5")} << Reescrita::Nenhuma
            << QStringList{QStringLiteral("NSR 5: está na âncora"), QStringLiteral("NSR 6: está na âncora"),
                           QStringLiteral("O registro termina no NSR 4, antes do NSR 6 da âncora")}
            << QStringList() << ancoras.arg(3);
        // the journal's absence, each anchored row named
        LinhaMotor(m, QStringLiteral("tabela apagada"))
            << QStringList{QStringLiteral("DROP TABLE DIARIO_PONTO")} << Reescrita::Nenhuma
            << naoConfere({1, 2, 3, 4, 5, 6}, ": está na âncora") << QStringList() << TextoDiarioAusente;
    }
    // SQLite's REPLACE deletes the row without the delete guard; the next-NSR guard lifted
    LinhaMotor(MotorTeste::SQLite, QStringLiteral("INSERT OR REPLACE"))
        << LiberaDiario(MotorTeste::SQLite) +
               QStringList{QStringLiteral("INSERT OR REPLACE INTO DIARIO_PONTO SELECT NSR, TIPO, OPERACAO, COD_USUARIO, CPF, NOME, "
                                          "DIA, DATA_HORA, GRAVACAO, ESTACAO, COLETOR, OFFLINE, TIPO_DOCUMENTO, DOCUMENTO, "
                                          "CNO_CAEPF, LOCAL_TRABALHO, CPF_RESPONSAVEL, 3, HASH_SHA256, HASH_DIARIO FROM "
                                          "DIARIO_PONTO WHERE NSR = 2")}
        << Reescrita::Nenhuma << naoConfere({2}) << propriaNaoConfere({2}) << ancoras.arg(1);
}

void TstRegistroDiario::ancorasAcusamAdulteracao() {
    QFETCH(QStringList, adulteracao);
    QFETCH(Reescrita, reescrita);
    QFETCH(QStringList, divergencias);
    QFETCH(QStringList, cadeiaPropria);
    QFETCH(QString, erro);
    CENARIO_PONTO(c);
    PreparaFuncionarios(c.conexao());
    c.carrega();
    QTemporaryDir estacoes;
    const QStringList ancoras{estacoes.filePath(QStringLiteral("a.txt")), estacoes.filePath(QStringLiteral("b.txt")),
                              ArquivoDeAncoras(c.base.pasta())};
    for (int codigo = 1; codigo <= 2; ++codigo)
        for (int marcacao = 0; marcacao < 2; ++marcacao) {
            const PontoSalvo salvo = BateAncorado(c, codigo, marcacao, HM(8 + 4 * marcacao, codigo), ancoras[codigo - 1]);
            QVERIFY2(salvo.gravado && salvo.falhas.isEmpty(), qPrintable(salvo.falhas.join(u'\n')));
        }
    c.base.banco().Close();
    const QList<QStringList> cadastros{
        {QStringLiteral("empregador"), QStringLiteral("definir"), c.base.pasta(), QStringLiteral("--cnpj"),
         QStringLiteral("11222333000181"), QStringLiteral("--nome"), QStringLiteral("Padaria Ávila 😀 Ltda")},
        {QStringLiteral("empregado"), QStringLiteral("definir"), c.base.pasta(), QStringLiteral("--codigo"), QStringLiteral("2"),
         QStringLiteral("--cpf"), QStringLiteral("52998224725")}};
    for (const QStringList& cadastro : cadastros) {
        const Execucao feito = VeskAdmin(cadastro);
        QVERIFY2(feito.codigo == 0, qPrintable(feito.erro + feito.saida));
    }
    GuardasDoDiario guardas(c.base);
    for (const QString& sql : adulteracao) c.base.executa(sql);
    if (reescrita == Reescrita::CadeiaAfd || reescrita == Reescrita::AsDuasCadeias) RefazCadeia(c);
    if (reescrita == Reescrita::AsDuasCadeias) RefazCadeiaPropria(c);
    if (reescrita == Reescrita::Forjada) ForjaUltimaMarcacao(c);
    if (!adulteracao.isEmpty() && erro != TextoDiarioAusente) {
        guardas.PoeDeVolta();
        QCOMPARE(VerificaDiario(c.conexao()).quebra, QString());  // the AFD's chain alone sees nothing
    }
    c.base.banco().Close();

    QStringList argumentos{QStringLiteral("verificar"), c.base.pasta()};
    for (const QString& ancora : ancoras) argumentos << QStringLiteral("--ancora") << ancora;
    const Execucao e = VeskAdmin(argumentos);
    if (erro.isEmpty()) {
        QVERIFY2(e.codigo == 0, qPrintable(e.erro + e.saida));
        for (const QString& ancora : ancoras)
            QVERIFY2(e.saida.contains(QStringLiteral("Âncora %1: 2 registro(s) ancorado(s) conferido(s)").arg(ancora)),
                     qPrintable(e.saida));
        QVERIFY2(e.saida.contains(QStringLiteral("Cadeia própria do registro conferida do NSR 1 ao 6.")), qPrintable(e.saida));
        return;
    }
    QCOMPARE(e.codigo, 1);
    QVERIFY2(e.erro.contains(erro), qPrintable(e.erro + e.saida));
    // the anchors' divergences first, then the own chain's; what else verificar says (the
    // journal's owner, rows that do not match their punch) after them
    const QStringList esperadas = divergencias + cadeiaPropria;
    const QStringList linhas = e.saida.split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(linhas.size() >= esperadas.size(), qPrintable(e.saida));
    for (int i = 0; i < esperadas.size(); ++i) QVERIFY2(linhas[i].startsWith(esperadas[i]), qPrintable(e.saida));
    if (linhas.size() > esperadas.size())
        QVERIFY2(!linhas[esperadas.size()].startsWith(QStringLiteral("NSR ")) ||
                     linhas[esperadas.size()].contains(QStringLiteral("o dia gravado")),
                 qPrintable(e.saida));
}

// Anchor lines written before the own chain existed (without its hash) are read and
// confirmed as before.
void TstRegistroDiario::ancorasAntigasSemCadeiaPropria() {
    CENARIO_PONTO(c);
    PreparaFuncionarios(c.conexao());
    c.carrega();
    QTemporaryDir estacao;
    const QString ancora = estacao.filePath(QStringLiteral("a.txt"));
    for (int marcacao = 0; marcacao < 2; ++marcacao)
        QVERIFY(BateAncorado(c, 1, marcacao, HM(8 + 4 * marcacao, 0), ancora).gravado);
    QByteArray antigas;
    for (const QByteArray& linha : Le(ancora).split('\n'))
        if (!linha.isEmpty()) antigas += linha.left(linha.lastIndexOf(' ')) + '\n';
    QCOMPARE(antigas.count(' '), 6);
    QFile arquivo(ancora);
    QVERIFY(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) && arquivo.write(antigas) == antigas.size());
    arquivo.close();
    c.base.banco().Close();
    Execucao e = VeskAdmin({QStringLiteral("verificar"), c.base.pasta(), QStringLiteral("--ancora"), ancora});
    QVERIFY2(e.codigo == 0 && e.saida.contains(QStringLiteral("2 registro(s) ancorado(s) conferido(s)")), qPrintable(e.erro + e.saida));
    c.base.executa(LiberaDiario(c.base.motor())[0]);
    if (c.base.motor() == MotorTeste::PostgreSQL) c.base.executa(LiberaDiario(c.base.motor())[1]);
    c.base.executa(QStringLiteral("UPDATE DIARIO_PONTO SET MARCACAO = 5 WHERE NSR = 2"));
    e = VeskAdmin({QStringLiteral("verificar"), c.base.pasta(), QStringLiteral("--ancora"), ancora});
    QVERIFY2(e.codigo == 1 && e.saida.startsWith(QStringLiteral("NSR 2 não confere com a âncora %1: outras colunas").arg(ancora)),
             qPrintable(e.erro + e.saida));
}

// A punch whose transaction fails after its journal row was written (SQLite: a trigger
// after the insert; PostgreSQL: a deferred one, at the commit) writes no line; the next
// one writes its own, in a file and a folder of the user's alone whatever the umask; a
// transaction run again on a new connection writes its line once.
void TstRegistroDiario::ancoraSoDepoisDoCommit() {
    umask(022);
    CENARIO_PONTO(c);
    PreparaFuncionarios(c.conexao());
    c.carrega();
    GaranteEsquemaEstacao(c.conexao());
    if (c.base.motor() == MotorTeste::SQLite) {
        c.base.executa(QStringLiteral("CREATE TRIGGER FALHA_TESTE AFTER INSERT ON DIARIO_PONTO WHEN NEW.COD_USUARIO = 2 "
                                      "BEGIN SELECT RAISE(ABORT, 'falha de teste'); END"));
    } else {
        c.base.executa(QStringLiteral("CREATE FUNCTION FALHA_TESTE() RETURNS TRIGGER LANGUAGE plpgsql AS $$BEGIN "
                                      "IF NEW.COD_USUARIO = 2 THEN RAISE EXCEPTION 'falha de teste'; END IF; RETURN NULL; END$$"));
        c.base.executa(QStringLiteral("CREATE CONSTRAINT TRIGGER FALHA_TESTE AFTER INSERT ON DIARIO_PONTO DEFERRABLE "
                                      "INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION FALHA_TESTE()"));
    }
    QTemporaryDir estacao;
    const QString pasta = estacao.filePath(QStringLiteral("Ancoras"));
    const QString ancora = pasta + QStringLiteral("/diario.txt");

    PontoSalvo salvo = BateAncorado(c, 2, 0, HM(8, 0), ancora);
    QVERIFY(!salvo.gravado);
    QVERIFY2(salvo.falhas.size() == 1 && salvo.falhas[0].contains(QStringLiteral("falha de teste")), qPrintable(salvo.falhas.join(u'\n')));
    QVERIFY(!QFileInfo::exists(ancora));

    salvo = BateAncorado(c, 1, 0, HM(8, 0), ancora);
    QVERIFY2(salvo.gravado && salvo.falhas.isEmpty(), qPrintable(salvo.falhas.join(u'\n')));
    if (c.base.motor() == MotorTeste::PostgreSQL) {
        c.base.executa(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = current_database() "
                                      "AND pid <> pg_backend_pid()"));
        salvo = BateAncorado(c, 1, 1, HM(12, 0), ancora);
        QVERIFY2(salvo.gravado && salvo.falhas.isEmpty(), qPrintable(salvo.falhas.join(u'\n')));
    }
    QByteArray esperado;
    for (const RegistroDiario& r : Diario(c.conexao())) esperado += LinhaDaAncora(AncoraDe(r));
    QCOMPARE(Le(ancora), esperado);
    QCOMPARE(esperado.count('\n'), c.base.motor() == MotorTeste::PostgreSQL ? 2 : 1);
    QCOMPARE(QFileInfo(ancora).permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    QCOMPARE(QFileInfo(pasta).permissions(),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

// An anchor that cannot be written (its folder's place taken by a file) neither refuses
// nor loses the punch: the punch is stored and the failure goes to the window.
void TstRegistroDiario::ancoraQueFalhaNaoPerdeOPonto() {
    CENARIO_PONTO(c);
    PreparaFuncionarios(c.conexao());
    c.carrega();
    QTemporaryDir estacao;
    const QString ocupada = estacao.filePath(QStringLiteral("Ancoras"));
    QFile arquivo(ocupada);
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    const PontoSalvo salvo = BateAncorado(c, 1, 0, HM(8, 0), ocupada + QStringLiteral("/diario.txt"));
    QVERIFY(salvo.gravado);
    QCOMPARE(salvo.falhas.size(), 1);
    QVERIFY2(salvo.falhas[0].startsWith(QStringLiteral("O ponto foi salvo, mas não a sua âncora fora da base de dados.\r\nErro: ")),
             qPrintable(salvo.falhas[0]));
    QCOMPARE(c.base.texto(QStringLiteral("SELECT COUNT(*) FROM DIARIO_PONTO")), QStringLiteral("1"));
    QCOMPARE(c.base.texto(QStringLiteral("SELECT COUNT(*) FROM PONTOS")), QStringLiteral("1"));
}

// One file per data folder, however the folder is named (a link to it, a trailing slash),
// in the station's own data folder.
void TstRegistroDiario::ancorasDeCadaPastaDeDados() {
    QTemporaryDir raiz;
    QVERIFY(QDir(raiz.path()).mkpath(QStringLiteral("Dados")) && QDir(raiz.path()).mkpath(QStringLiteral("Outra")));
    const QString dados = raiz.filePath(QStringLiteral("Dados"));
    QVERIFY(QFile::link(dados, raiz.filePath(QStringLiteral("Atalho"))));
    const QString ancora = ArquivoDeAncoras(dados);
    QVERIFY2(ancora.startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/'), qPrintable(ancora));
    QCOMPARE(ArquivoDeAncoras(raiz.filePath(QStringLiteral("Atalho"))), ancora);
    QCOMPARE(ArquivoDeAncoras(dados + u'/'), ancora);
    QVERIFY(ArquivoDeAncoras(raiz.filePath(QStringLiteral("Outra"))) != ancora);
}

// The name is the folder's as it is now, asked again on the same path after the folder or a
// link to it moved: the name of the folder the path leads to now (not the one it led to at
// the last punch), the same name when another folder took the place of the first.
void TstRegistroDiario::ancoraSegueAPastaDeDados_data() {
    QTest::addColumn<MudancaDaPasta>("mudanca");
    QTest::addColumn<bool>("mesmoNome");
    QTest::newRow("atalho apontado para outra pasta") << MudancaDaPasta::AtalhoMovido << false;
    QTest::newRow("pasta movida, um link no seu lugar") << MudancaDaPasta::PastaMovidaComLinkNoLugar << false;
    QTest::newRow("pasta de cima movida, um link no seu lugar") << MudancaDaPasta::PastaAcimaMovidaComLink << false;
    QTest::newRow("outra pasta posta no lugar") << MudancaDaPasta::PastaTrocada << true;
}

void TstRegistroDiario::ancoraSegueAPastaDeDados() {
    QFETCH(MudancaDaPasta, mudanca);
    QFETCH(bool, mesmoNome);
    QTemporaryDir raiz;
    const QString acima = raiz.filePath(QStringLiteral("Estacao"));
    const QString dados = acima + QStringLiteral("/Dados"), outra = raiz.filePath(QStringLiteral("Outra"));
    QVERIFY(QDir().mkpath(dados) && QDir().mkpath(outra));
    const QString atalho = raiz.filePath(QStringLiteral("Atalho"));
    QVERIFY(QFile::link(dados, atalho));
    const QString antes = ArquivoDeAncoras(atalho);
    QCOMPARE(ArquivoDeAncoras(atalho), antes);
    switch (mudanca) {
    case MudancaDaPasta::AtalhoMovido:
        Sistema(QStringLiteral("ln"), {QStringLiteral("-sfn"), outra, atalho});
        break;
    case MudancaDaPasta::PastaMovidaComLinkNoLugar:
        QVERIFY(QDir().rename(dados, dados + QStringLiteral("2")) && QFile::link(dados + QStringLiteral("2"), dados));
        break;
    case MudancaDaPasta::PastaAcimaMovidaComLink:
        QVERIFY(QDir().rename(acima, acima + QStringLiteral("2")) && QFile::link(acima + QStringLiteral("2"), acima));
        break;
    case MudancaDaPasta::PastaTrocada:
        QVERIFY(QDir().rename(dados, raiz.filePath(QStringLiteral("Velha"))) && QDir().rename(outra, dados));
        break;
    }
    const QString depois = ArquivoDeAncoras(atalho);
    QCOMPARE(depois, ArquivoDeAncoras(QFileInfo(atalho).canonicalFilePath()));  // named afresh from the real path
    QCOMPARE(depois == antes, mesmoNome);
}

// Between two punches the anchor file is taken away or its name given to something else:
// the second punch's line goes to a file at the anchor's name, made anew, and is there once
// the punch returns; the first line stays where the file went. A link put in its place is
// not followed: the punch is stored, its anchor refused.
void TstRegistroDiario::ancoraSegueOArquivo_data() {
    AdicionaColunaMotor();
    QTest::addColumn<MudancaDaAncora>("mudanca");
    LinhaMotor(MotorTeste::SQLite, QStringLiteral("arquivo apagado")) << MudancaDaAncora::Apagada;
    LinhaMotor(MotorTeste::SQLite, QStringLiteral("arquivo renomeado")) << MudancaDaAncora::Renomeada;
    LinhaMotor(MotorTeste::SQLite, QStringLiteral("pasta renomeada")) << MudancaDaAncora::PastaRenomeada;
    LinhaMotor(MotorTeste::SQLite, QStringLiteral("link no lugar do arquivo")) << MudancaDaAncora::TrocadaPorLink;
}

void TstRegistroDiario::ancoraSegueOArquivo() {
    QFETCH(MudancaDaAncora, mudanca);
    CENARIO_PONTO(c);
    PreparaFuncionarios(c.conexao());
    c.carrega();
    QTemporaryDir estacao;
    const QString pasta = estacao.filePath(QStringLiteral("Ancoras"));
    const QString ancora = pasta + QStringLiteral("/diario.txt"), alvo = estacao.filePath(QStringLiteral("alvo.txt"));
    QVERIFY(BateAncorado(c, 1, 0, HM(8, 0), ancora).gravado);
    const QList<RegistroDiario> primeiro = Diario(c.conexao());
    QCOMPARE(Le(ancora), LinhaDaAncora(AncoraDe(primeiro[0])));
    QString foiPara = estacao.filePath(QStringLiteral("antiga.txt"));
    switch (mudanca) {
    case MudancaDaAncora::Apagada:
        QVERIFY(QFile::remove(ancora));
        foiPara.clear();
        break;
    case MudancaDaAncora::Renomeada:
        QVERIFY(QFile::rename(ancora, foiPara));
        break;
    case MudancaDaAncora::PastaRenomeada:
        QVERIFY(QDir().rename(pasta, estacao.filePath(QStringLiteral("Velhas"))));
        foiPara = estacao.filePath(QStringLiteral("Velhas/diario.txt"));
        break;
    case MudancaDaAncora::TrocadaPorLink:
        QVERIFY(QFile::rename(ancora, foiPara) && QFile::link(alvo, ancora));
        break;
    }
    const PontoSalvo salvo = BateAncorado(c, 2, 0, HM(8, 0), ancora);
    QVERIFY(salvo.gravado);
    const QList<RegistroDiario> diario = Diario(c.conexao());
    QCOMPARE(diario.size(), 2);
    if (!foiPara.isEmpty()) QCOMPARE(Le(foiPara), LinhaDaAncora(AncoraDe(diario[0])));
    if (mudanca == MudancaDaAncora::TrocadaPorLink) {
        QCOMPARE(salvo.falhas.size(), 1);
        QVERIFY2(salvo.falhas[0].startsWith(QStringLiteral("O ponto foi salvo, mas não a sua âncora fora da base de dados.")),
                 qPrintable(salvo.falhas[0]));
        QVERIFY(!QFileInfo::exists(alvo));
        return;
    }
    QVERIFY2(salvo.falhas.isEmpty(), qPrintable(salvo.falhas.join(u'\n')));
    QCOMPARE(Le(ancora), LinhaDaAncora(AncoraDe(diario[1])));
    QCOMPARE(QFileInfo(ancora).permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

// The digest of a row's columns in its anchor line is the one the stations have written
// since the anchors began (their files are checked against rows read now): every column in
// table order, texts in UTF-8 with control characters as blanks, each ended by 0x1F.
void TstRegistroDiario::resumoDasColunasNaoMuda_data() {
    QTest::addColumn<RegistroDiario>("registro");
    QTest::addColumn<QString>("colunas");
    RegistroDiario empregador;
    empregador.nsr = 1;
    empregador.tipo = 2;
    empregador.operacao = QStringLiteral("I");
    empregador.nome = QStringLiteral("Padaria \\ D'Ávila\nLtda 😀");
    empregador.dia = QStringLiteral("2026-12-18");
    empregador.gravacao = QStringLiteral("2026-12-18T08:00:00-0300");
    empregador.estacao = QStringLiteral("caixa\x7f""1");
    empregador.tipoDocumento = 1;
    empregador.documento = QStringLiteral("11222333000181");
    empregador.local = QStringLiteral("Rua\tA");
    empregador.cpfResponsavel = QStringLiteral("52998224725");
    QTest::newRow("empregador") << empregador << QStringLiteral("43bb82ab5f3fe4d74563b4bc745a5e2361cf7898998837f87c571535105e7c03");
    RegistroDiario marcacao;
    marcacao.nsr = 12;
    marcacao.tipo = 7;
    marcacao.codUsuario = 340;
    marcacao.cpf = QStringLiteral("11144477735");
    marcacao.dia = QStringLiteral("2026-12-18");
    marcacao.dataHora = QStringLiteral("2026-12-18T08:01:00-0300");
    marcacao.gravacao = QStringLiteral("2026-12-18T08:01:02-0300");
    marcacao.estacao = QStringLiteral("caixa-1");
    marcacao.coletor = QStringLiteral("03");
    marcacao.offline = true;
    marcacao.tipoDocumento = 2;  // not the employer's: written as 0
    marcacao.marcacao = 3;
    marcacao.hash = QStringLiteral("ab").repeated(32);
    QTest::newRow("marcação") << marcacao << QStringLiteral("0c0c84bc79056f0bb0aab19e37c1ceb5744815555626ffc4fe34b7f95ac3523a");
}

void TstRegistroDiario::resumoDasColunasNaoMuda() {
    QFETCH(RegistroDiario, registro);
    QFETCH(QString, colunas);
    QCOMPARE(AncoraDe(registro).colunas, colunas);
}

// Texts go bound: quotes, backslashes and text shaped like SQL are stored as typed; a
// control character becomes a blank.
void TstRegistroDiario::textosGravadosComoDigitados() {
    CENARIO_PONTO(c);
    const QString nome = QStringLiteral("Joana D'Arc \\' Ribeiro'); DROP TABLE PONTOS; --");
    AdicionaTurnoComercial(c.conexao());
    AdicionaUsuario(c.conexao(), Funcionario(1, 1, nome));
    c.carrega();
    DefineEmpregado(c.conexao(), {1, QStringLiteral("11144477735"), QDate(2020, 1, 6), QStringLiteral("Chefe de\tcozinha d'água")});
    Empregador empregador;
    empregador.documento = QStringLiteral("11222333000181");
    empregador.nome = QStringLiteral("Padaria \\ D'Ávila\nLtda");
    DefineEmpregador(c.conexao(), empregador);
    QVERIFY(c.bate(1, 0, Dia(), HM(8, 0)));

    QCOMPARE(RepositorioEmpregados(c.conexao()).LeEmpregado(1)->cargo, QStringLiteral("Chefe de cozinha d'água"));
    QCOMPARE(RepositorioEmpregados(c.conexao()).LeEmpregador()->nome, QStringLiteral("Padaria \\ D'Ávila Ltda"));
    QCOMPARE(c.base.texto(QStringLiteral("SELECT NOME FROM DIARIO_PONTO WHERE NSR = 1")), nome);
    QCOMPARE(c.base.texto(QStringLiteral("SELECT NOME FROM DIARIO_PONTO WHERE NSR = 2")), QStringLiteral("Padaria \\ D'Ávila Ltda"));
    QCOMPARE(c.base.texto(QStringLiteral("SELECT COUNT(*) FROM DIARIO_PONTO")), QStringLiteral("3"));
    QCOMPARE(c.base.texto(QStringLiteral("SELECT COUNT(*) FROM PONTOS")), QStringLiteral("1"));
    QCOMPARE(VerificaDiario(c.conexao()).quebra, QString());
}

// verificar accepts the punches chained before the AFD wrote its date-times to the minute
// (their hash covers the seconds) and counts them; a row that neither hash explains breaks
// the chain, old or new.
void TstRegistroDiario::hashesDeAntesEDepoisDoMinuto_data() {
    AdicionaColunaMotor();
    QTest::addColumn<int>("quebrada");  // the NSR given a wrong hash; 0 for none
    QTest::addColumn<QString>("quebra");
    for (MotorTeste m : Motores()) {
        LinhaMotor(m, QStringLiteral("antigas e novas")) << 0 << QString();
        LinhaMotor(m, QStringLiteral("antiga quebrada")) << 2 << QStringLiteral("NSR 2: o código hash");
        LinhaMotor(m, QStringLiteral("nova quebrada no fim")) << 6 << QStringLiteral("NSR 6: o código hash");
    }
}

void TstRegistroDiario::hashesDeAntesEDepoisDoMinuto() {
    QFETCH(int, quebrada);
    QFETCH(QString, quebra);
    CENARIO_PONTO(c);
    PreparaFuncionarios(c.conexao());
    c.carrega();
    GaranteEsquemaEstacao(c.conexao());
    const QString errado(64, u'0');
    QString anterior = InsereMarcacaoAntiga(c.conexao(), 1, QStringLiteral("2026-03-02T07:58:41-0300"), {});
    anterior = InsereMarcacaoAntiga(c.conexao(), 2, QStringLiteral("2026-03-02T07:59:17-0300"), anterior, quebrada == 2 ? errado : QString());
    // Seconds 00: both hashes are the same, and the row counts as a new one.
    InsereMarcacaoAntiga(c.conexao(), 3, QStringLiteral("2026-03-02T08:00:00-0300"), anterior);
    c.relogio.Define(Dia() + HM(8, 3, 12));
    QVERIFY(c.bate(1, 0, Dia(), HM(8, 3, 12)));
    c.relogio.Define(Dia() + HM(12, 1, 5));
    QVERIFY(c.bate(1, 1, Dia(), HM(12, 1, 5)));
    QCOMPARE(c.base.texto(QStringLiteral("SELECT DATA_HORA FROM DIARIO_PONTO WHERE NSR = 5")).left(19),
             QStringLiteral("2026-03-02T12:01:05"));
    if (quebrada == 6) InsereMarcacaoAntiga(c.conexao(), 6, QStringLiteral("2026-03-02T12:30:00-0300"), errado);

    const ResultadoVerificacao v = VerificaDiario(c.conexao());
    QVERIFY2(v.quebra.startsWith(quebra) && v.quebra.isEmpty() == quebra.isEmpty(), qPrintable(v.quebra));
    if (quebrada != 0) return;
    QCOMPARE(v.registros, 5);
    QCOMPARE(v.hashComSegundos, 2);
}

void TstRegistroDiario::comprovantesDasUltimasHoras() {
    CENARIO_PONTO(c);
    PreparaFuncionarios(c.conexao());
    c.carrega();
    DefineEmpregado(c.conexao(), {1, QStringLiteral("11144477735"), {}, {}});
    const TDateTime agora = Dia() + HM(14, 0);
    QVERIFY(c.bate(1, 0, Dia() - 3, HM(8, 0)));  // 78 hours before: left out
    QVERIFY(c.bate(1, 0, Dia() - 1, HM(14, 30)));
    QVERIFY(c.bate(2, 0, Dia(), HM(8, 0)));       // another employee
    QVERIFY(c.bate(1, 0, Dia(), HM(8, 1)));
    c.relogio.Define(agora);
    const QList<Comprovante> comprovantes = ComprovantesRecentes(c.conexao(), 1, QStringLiteral("Ana Paula Ferreira"), 48);
    QCOMPARE(comprovantes.size(), 2);
    QCOMPARE(comprovantes[0].marcacao.nsr, 3);
    QCOMPARE(comprovantes[1].marcacao.nsr, 5);

    Empregador e;
    e.documento = QStringLiteral("11222333000181");
    e.nome = QStringLiteral("Padaria São João Ltda");
    e.local = QStringLiteral("Recife (PE)");
    e.registroPrograma = QStringLiteral("12345");
    const QString texto = TextoDoPdf(PdfComprovantes(comprovantes, e));
    for (const QString& trecho :
         {QStringLiteral("Comprovante de Registro de Ponto do Trabalhador"), QStringLiteral("Padaria São João Ltda"),
          QStringLiteral("CNPJ 11.222.333/0001-81"), QStringLiteral("Local: Recife (PE)"), QStringLiteral("Ana Paula Ferreira"),
          QStringLiteral("CPF 111.444.777-35"), QStringLiteral("01/03/2026 14:30:00"), QStringLiteral("NSR: 000000005"),
          QStringLiteral("REP-P): 12345"), comprovantes[1].marcacao.hash.left(32)})
        QVERIFY2(texto.contains(trecho), qPrintable(trecho + QStringLiteral(" não está em: ") + texto));
    QCOMPARE(texto.count(QStringLiteral("Comprovante de Registro")), 2);
}

// Names print as written, whatever their alphabet.
void TstRegistroDiario::comprovanteForaDoLatin1_data() {
    QTest::addColumn<QString>("trabalhador");
    QTest::addColumn<QString>("empregador");
    QTest::newRow("latino") << QStringLiteral("Łukasz Gonçalves Ñúñez") << QStringLiteral("Œuvres Façonnées Ltda");
    QTest::newRow("grego") << QStringLiteral("Ζωή Παπαδοπούλου") << QStringLiteral("Σωκράτης & Φίλοι");
    QTest::newRow("cirílico") << QStringLiteral("Пётр Ильич Чайковский") << QStringLiteral("Ёлка Ltda");
}

void TstRegistroDiario::comprovanteForaDoLatin1() {
    QFETCH(QString, trabalhador);
    QFETCH(QString, empregador);
    Comprovante c;
    c.nomeTrabalhador = trabalhador;
    c.marcacao.nsr = 7;
    c.marcacao.cpf = QStringLiteral("11144477735");
    c.marcacao.dataHora = QStringLiteral("2026-03-02T08:03:12-0300");
    c.marcacao.hash = QString(64, u'a');
    Empregador e;
    e.documento = QStringLiteral("11222333000181");
    e.nome = empregador;
    const QString texto = TextoDoPdf(PdfComprovantes({c}, e));
    for (const QString& trecho : {QStringLiteral("Trabalhador: ") + trabalhador, QStringLiteral("Empregador: ") + empregador,
                                  QStringLiteral("Data e hora da marcação: 02/03/2026 08:03:12 (UTC-03:00)"),
                                  QStringLiteral("NSR: 000000007")})
        QVERIFY2(texto.contains(trecho), qPrintable(trecho + QStringLiteral(" não está em: ") + texto));
    QVERIFY(!texto.contains(u'?'));
}

void TstRegistroDiario::conferenciaApontaMarcacoesQueNaoBatem_data() {
    AdicionaColunaMotor();
    QTest::addColumn<QString>("falha");   // what goes wrong after three punches
    QTest::addColumn<QString>("aponta");  // how the line verificar shows starts; empty: no line
    for (MotorTeste m : Motores()) {
        LinhaMotor(m, QStringLiteral("tudo confere")) << QString() << QString();
        LinhaMotor(m, QStringLiteral("dia que não é o da marcação"))
            << QStringLiteral("dia")
            << QStringLiteral("NSR 4: o dia gravado (2026-03-03) não é o da data e hora da marcação (2026-03-02T18:00:00-0300).");
        LinhaMotor(m, QStringLiteral("relógio da estação que volta"))
            << QStringLiteral("relogio") << QStringLiteral("NSR 3: gravado em 2026-03-02T11:00:00");
        LinhaMotor(m, QStringLiteral("marcação só em PONTOS"))
            << QStringLiteral("pontos")
            << QStringLiteral("Empregado 1, dia 02/03/2026: a marcação EXTRA1 (19:00:00) de PONTOS não tem linha no registro de ponto.");
    }
}

// Rows whose hash is right can still disagree with their punch: verificar names them.
void TstRegistroDiario::conferenciaApontaMarcacoesQueNaoBatem() {
    QFETCH(QString, falha);
    QFETCH(QString, aponta);
    CENARIO_PONTO(c);
    PreparaFuncionarios(c.conexao());
    c.carrega();
    for (const auto& [marcacao, hora, relogio] : {std::tuple{0, 8, 8}, std::tuple{1, 12, 12}, std::tuple{2, 13, 13}}) {
        c.relogio.Define(Dia() + HM(falha == QStringLiteral("relogio") && marcacao == 2 ? 11 : relogio, 0));
        QVERIFY(c.bate(1, marcacao, Dia(), HM(hora, 0)));
    }
    if (falha == QStringLiteral("dia")) {
        RegistroDiario r;
        r.nsr = 4;
        r.tipo = 7;
        r.dataHora = r.gravacao = QStringLiteral("2026-03-02T18:00:00-0300");
        r.coletor = QStringLiteral("03");
        r.hash = Afd::HashMarcacao(r, c.base.texto(QStringLiteral("SELECT HASH_SHA256 FROM DIARIO_PONTO WHERE NSR = 3")));
        c.base.executa(QStringLiteral("INSERT INTO DIARIO_PONTO (NSR, TIPO, COD_USUARIO, DIA, DATA_HORA, GRAVACAO, ESTACAO, COLETOR, "
                                      "OFFLINE, MARCACAO, HASH_SHA256) VALUES (4, 7, 1, '2026-03-03', $1, $1, 'outra', '03', 0, 3, $2)"),
                       {ParamTexto(r.dataHora), ParamTexto(r.hash)});
    }
    if (falha == QStringLiteral("pontos"))
        c.base.executa(QStringLiteral("UPDATE PONTOS SET EXTRA1 = $1 WHERE COD_USUARIO = 1"), {ParamHora(HoraMs(19, 0))});
    QVERIFY(VerificaDiario(c.conexao()).quebra.isEmpty());
    const QStringList falhas = ConfereMarcacoes(c.conexao());
    if (aponta.isEmpty()) QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QLatin1Char('\n'))));
    else QVERIFY2(falhas.size() == 1 && falhas[0].startsWith(aponta), qPrintable(falhas.join(QLatin1Char('\n'))));
}

// VOZER_TESTE_MAIN with a QGuiApplication: the receipts are drawn with fonts.
int main(int argc, char** argv) {
    if (const int codigo = ExecutaTarefaPedida(argc, argv); codigo >= 0) return codigo;
    QGuiApplication app(argc, argv);
    TstRegistroDiario teste;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&teste, argc, argv);
}
#include "tst_registro_diario.moc"
