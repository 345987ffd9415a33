// The legal record on a shared server whose tables belong to a role without login: the
// stations' role may read and append to the journal and nothing more, whatever it tries;
// with an office role of its own, each role has only what its program uses;
// the journal's trigger numbers and chains each row exactly as the station's code does;
// punches, receipts and the registers still work with the stations' rights; a connection
// with an owner's or a superuser's rights is told so.

#include "CenarioPonto.h"
#include "ExecucaoPrograma.h"
#include "data/AcessoGestao.h"
#include "data/DonoDoRegistro.h"
#include "data/RepositorioDesligamentos.h"
#include "data/SenhaDigitada.h"
#include "record/CadastroDoRegistro.h"
#include "record/DiarioPonto.h"
#include "record/RegistroDeTratamento.h"
#include "record/RegistrosAfd.h"
#include "record/RelogioForaDoLimite.h"
#include "record/RepositorioDiario.h"
#include "record/VerificacaoDiario.h"
#include "store/Conexao.h"
#include "store/Linha.h"

#include <QtTest>

namespace {

// These names recur as plain text in the SQL and the expected messages below (SET ROLE
// vesk_dono_teste, the GRANTs, the data rows), so a new name has to be changed there too.
const QString Dono = QStringLiteral("vesk_dono_teste");
const QString PapelEstacao = QStringLiteral("vesk_estacao_teste");
const QString PapelGestao = QStringLiteral("vesk_gestao_teste");

// The one working day of the scenes, a Monday. The '2026-03-02' literals in the SQL are this same
// day, and the dismissal on 1 March falls before it.
TDateTime Dia() { return EncodeDate(2026, 3, 2); }

// A login role of the test server (roles belong to the whole server: made once).
void CriaPapel(BaseTeste& base, const QString& papel) {
    // A DO block takes no parameters, so the name travels in a session setting. The false keeps
    // the setting beyond this statement's transaction; both statements must run on the same
    // connection for the block to read it.
    base.executa(QStringLiteral("SELECT set_config('vesk.papel', $1, false)"), {ParamTexto(papel)});
    base.executa(QStringLiteral("DO $$BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = current_setting('vesk.papel')) "
                                "THEN EXECUTE format('CREATE ROLE %I LOGIN', current_setting('vesk.papel')); END IF; END$$"));
}

// A data folder on the fixture's database that connects as papel.
struct PastaComoPapel {
    // Nothing is opened here. The warning handler is set first, so that a warning given while
    // opening already lands in aviso. The handler holds this, so the object must stay where it was
    // built; EstacaoSemDireitos keeps it behind a unique_ptr.
    PastaComoPapel(BaseTeste& base, const QString& papel) {
        DefineServidor(pasta.path(), base.conexaoServidor() + QStringLiteral(" user=") + papel);
        banco.DefinePasta(pasta.path());
        banco.AoAvisar([this](const QString& texto) { aviso += texto; });
    }
    // Declared before banco, so the folder is removed only after the database object that points
    // to it is gone.
    QTemporaryDir pasta;
    TDatabase banco;
    // Warnings are appended one after the other without a separator; empty means none came.
    QString aviso;
};

// The scene's database handed to the owner, and a station connected with the stations'
// role (on SQLite, the scene's own folder); comGestao (PostgreSQL) gives the office a role
// of its own and a connection with it.
struct EstacaoSemDireitos {
    // The order matters: the registers are filled through the scene's connection while it still
    // has its tables to itself, the login roles exist before EntregaAoDono names them, and the
    // station loads only after the rights are in place. Dono is not made here; the hand-over is
    // given just its name.
    explicit EstacaoSemDireitos(CenarioPonto& c, bool comGestao = false) {
        AdicionaTurnoComercial(c.conexao());
        AdicionaUsuario(c.conexao(), Funcionario(1, 1));
        if (c.base.motor() == MotorTeste::PostgreSQL) {
            CriaPapel(c.base, PapelEstacao);
            if (comGestao) CriaPapel(c.base, PapelGestao);
            // An empty office name asks for a hand-over with two roles only, the case
            // semPapelDaGestaoAEstacaoTemOsDireitosDela looks at.
            EntregaAoDono(c.conexao(), Dono, PapelEstacao, comGestao ? PapelGestao : QString());
            pasta = std::make_unique<PastaComoPapel>(c.base, PapelEstacao);
            if (comGestao) {
                gestao = std::make_unique<PastaComoPapel>(c.base, PapelGestao);
                gestao->banco.Open();
            }
        }
        // On SQLite pasta stays null and the station works straight on the scene's database, so
        // the same test body runs on both engines, there without any separation of rights.
        estacao = std::make_unique<EstacaoCarregada>(pasta ? pasta->banco : c.base.banco());
        estacao->carrega();
    }
    Conexao& conexao() { return estacao->banco.conexao(); }
    // Valid only after construction with comGestao on PostgreSQL; otherwise gestao is null.
    Conexao& conexaoGestao() { return gestao->banco.conexao(); }

    // estacao is built over the database inside pasta, so it is declared after it and destroyed
    // first.
    std::unique_ptr<PastaComoPapel> pasta;
    std::unique_ptr<PastaComoPapel> gestao;
    std::unique_ptr<EstacaoCarregada> estacao;
};

// Whether papel holds direito on tabela, as the server answers.
bool TemDireito(BaseTeste& base, const QString& papel, const QString& tabela, const QString& direito) {
    // The question is put through the administrator's connection, so papel need not connect.
    // Rights that papel inherits from another role count too, and a table that does not exist
    // raises an error instead of answering false.
    return base.texto(QStringLiteral("SELECT has_table_privilege($1, $2, $3)::TEXT"),
                      {ParamTexto(papel), ParamTexto(tabela), ParamTexto(direito)}) == QStringLiteral("true");
}

// The whole journal as the administrator reads it.
QString Diario(BaseTeste& base) {
    // Gives the count and then NSR:user:hash for each row in NSR order; two punches of user 1 read
    // "2 1:1:<hash>,2:1:<hash>". COALESCE is needed because a NULL would turn the whole item NULL
    // and string_agg would drop the row without a sign. Other columns are not in this text;
    // ConfereCadeia covers them through the hashes.
    return base.texto(QStringLiteral("SELECT COUNT(*) || ' ' || string_agg(NSR || ':' || COALESCE(COD_USUARIO, 0) || ':' || "
                                     "COALESCE(HASH_SHA256, ''), ',' ORDER BY NSR) FROM DIARIO_PONTO"));
}

// Every punch's hash as the station's code computes it over the row as stored, and every
// row's own chain hash.
void ConfereCadeia(Conexao& conexao) {
    // Starts empty because the first punch has no predecessor, and moves on at punches alone (type
    // 7). With punches at NSR 1, 2 and 4 and an employer's row at 3, row 4 is computed over the
    // hash of row 2.
    QString anterior;
    qint64 marcacoes = 0;
    QStringList diferentes;
    RepositorioDiario(conexao).Percorre(1, std::nullopt, std::nullopt, [&](const RegistroDiario& r) {
        if (r.tipo != 7) return true;
        ++marcacoes;
        // Differences are collected because QVERIFY leaves with a plain return, which a lambda
        // that returns bool cannot do. The body goes into the message in hexadecimal, to show the
        // very bytes that were hashed.
        if (r.hash != Afd::HashMarcacao(r, anterior))
            diferentes << QStringLiteral("NSR %1: %2").arg(r.nsr).arg(QString::fromLatin1(Afd::CorpoMarcacao(r).toHex()));
        // The stored hash is carried on, not the computed one, so one differing row is reported
        // once and does not drag every later row with it.
        anterior = r.hash;
        return true;
    });
    // Without a punch the walk would compare nothing and pass. A failure here returns from this
    // helper only: the test is marked as failed, but its caller runs on.
    QVERIFY(marcacoes > 0);
    QVERIFY2(diferentes.isEmpty(), qPrintable(diferentes.join(QLatin1Char('\n'))));
    // The same rows go through the program's own verification as well, so the comparison above and
    // VerificaDiario have to agree that the journal is whole.
    const ResultadoVerificacao verificacao = VerificaDiario(conexao);
    QVERIFY2(verificacao.quebra.isEmpty(), qPrintable(verificacao.quebra));
    // the own chain, over every row and column, from the first row
    QVERIFY2(verificacao.cadeiaPropria.isEmpty(), qPrintable(verificacao.cadeiaPropria.join(QLatin1Char('\n'))));
    // The own chain has to begin at the first row: a later start would mean rows before it that
    // the chain does not cover.
    QCOMPARE(verificacao.inicioCadeiaPropria, 1);
}

// Null and empty differ here: a null QString is stored as SQL NULL, while "" is stored as an empty
// text. The data rows below use both.
Parametro TextoOuNulo(const QString& texto) { return texto.isNull() ? ParamNulo(TipoCampo::Texto) : ParamTexto(texto); }

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row and builds its scene anew, so no row sees what
// another one journaled.
class TstRegistroDono : public QObject {
    Q_OBJECT

private slots:
    void ataqueDaEstacaoRecusado_data();
    void ataqueDaEstacaoRecusado();
    void nsrEHashSaoDoServidor();
    void cadeiaDoServidorIgualADaEstacao_data();
    void cadeiaDoServidorIgualADaEstacao();
    // The one table here that takes its engines from AdicionaMotores; this is why the test's body
    // asks for the engine before it looks at roles.
    void estacaoSemDireitosTrabalha_data() { AdicionaMotores(); }
    void estacaoSemDireitosTrabalha();
    void cadaPapelSoComOQueUsa_data();
    void cadaPapelSoComOQueUsa();
    void papelDaGestaoTrabalha();
    void semPapelDaGestaoAEstacaoTemOsDireitosDela_data();
    void semPapelDaGestaoAEstacaoTemOsDireitosDela();
    void proprietarioComPapelDaGestao();
    void avisoDeQuemTemDireitosDeDono_data();
    void avisoDeQuemTemDireitosDeDono();
    void entregaRecusaPapeisPerigosos_data();
    void entregaRecusaPapeisPerigosos();
};

void TstRegistroDono::ataqueDaEstacaoRecusado_data() {
    // No test body fetches this column by name; it goes together with CENARIO_PONTO(c), which
    // stands in each test that has such a table. Tests without a table name their engine and use
    // EXIGE_MOTOR.
    QTest::addColumn<MotorTeste>("motor");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("soAvisa");  // the server answers with a warning and grants nothing
    // A row must make the server raise an error unless soAvisa is given. The case names and the
    // SQL are UTF-8.
    const auto ataque = [](const char* caso, const char* sql, bool soAvisa = false) {
        QTest::newRow(caso) << MotorTeste::PostgreSQL << QString::fromUtf8(sql) << soAvisa;
    };
    ataque("desliga os gatilhos", "ALTER TABLE DIARIO_PONTO DISABLE TRIGGER ALL");
    // PostgreSQL refuses a GRANT outright only to a role with no right at all on the table. The
    // stations' role may read and append, so without a grant option it gets a warning and nothing
    // is granted; hence soAvisa.
    ataque("concede a si o direito de alterar", "GRANT UPDATE, DELETE, TRUNCATE ON DIARIO_PONTO TO CURRENT_USER", true);
    ataque("altera uma linha", "UPDATE DIARIO_PONTO SET COD_USUARIO = 9 WHERE NSR = 1");
    ataque("apaga uma linha", "DELETE FROM DIARIO_PONTO WHERE NSR = 2");
    ataque("esvazia", "TRUNCATE DIARIO_PONTO");
    // The role may insert, so this one reaches the trigger. The test has stored NSR 1 and 2, so
    // the next is 3, and 10 would leave a gap.
    ataque("NSR escolhido", "INSERT INTO DIARIO_PONTO (NSR, TIPO, DIA, GRAVACAO) VALUES (10, 7, '2026-03-02', "
                            "'2026-03-02T09:00:00-0300')");
    ataque("NSR de uma linha existente", "INSERT INTO DIARIO_PONTO (NSR, TIPO, DIA, GRAVACAO) VALUES (1, 7, '2026-03-02', "
                                         "'2026-03-02T09:00:00-0300')");
    ataque("toma a tabela", "ALTER TABLE DIARIO_PONTO OWNER TO CURRENT_USER");
    ataque("apaga o gatilho", "DROP TRIGGER DIARIO_PONTO_NSR_SEGUINTE ON DIARIO_PONTO");
    ataque("gatilho próprio", "CREATE TRIGGER OUTRO BEFORE INSERT ON DIARIO_PONTO FOR EACH ROW EXECUTE FUNCTION "
                              "DIARIO_PONTO_IMUTAVEL()");
    // This body would let a row through with neither number nor hash. Replacing a function takes
    // its owner's rights.
    ataque("troca a função do gatilho", "CREATE OR REPLACE FUNCTION DIARIO_PONTO_NSR_SEGUINTE() RETURNS TRIGGER LANGUAGE "
                                        "plpgsql AS $$BEGIN RETURN NEW; END$$");
    ataque("troca uma função da cadeia", "CREATE OR REPLACE FUNCTION DIARIO_PONTO_LATIN1(TEXTO TEXT) RETURNS BYTEA "
                                         "LANGUAGE sql AS $$SELECT ''::BYTEA$$");
    // Unlike the case before, this replaces nothing: a VARCHAR parameter makes a second function
    // beside the TEXT one, and a call with a VARCHAR argument would prefer it.
    ataque("sombra de uma função da cadeia", "CREATE FUNCTION DIARIO_PONTO_LATIN1(TEXTO VARCHAR) RETURNS BYTEA "
                                             "LANGUAGE sql AS $$SELECT ''::BYTEA$$");
    ataque("assume o dono", "SET ROLE vesk_dono_teste");
    ataque("apaga a tabela", "DROP TABLE DIARIO_PONTO");
    // A foreign key needs the REFERENCES right on the table it points to, which is separate from
    // reading and appending.
    ataque("chave estrangeira", "CREATE TABLE PRESA (NSR INTEGER REFERENCES DIARIO_PONTO (NSR))");
    ataque("recua a versão", "UPDATE VESK_ESQUEMA SET VERSAO = 1");
    ataque("reescreve um reinício", "DELETE FROM DIARIO_REINICIO");
    ataque("apaga o registro do relógio", "DELETE FROM DIARIO_RELOGIO");
    ataque("muda o dono da base", "ALTER SCHEMA public OWNER TO CURRENT_USER");
    // The test adds no treatment, so this has no row to change. A missing right is refused even
    // then, while a trigger for each row would never fire.
    ataque("altera os tratamentos", "UPDATE TRATAMENTOS SET MOTIVO = 'outro'");
    ataque("apaga os tratamentos", "DELETE FROM TRATAMENTOS");
    ataque("esvazia os tratamentos", "TRUNCATE TRATAMENTOS");
    ataque("desliga os gatilhos dos tratamentos", "ALTER TABLE TRATAMENTOS DISABLE TRIGGER ALL");
}

// What the stations' role tries against the journal is refused, and the journal stays as it was.
void TstRegistroDono::ataqueDaEstacaoRecusado() {
    QFETCH(QString, sql);
    QFETCH(bool, soAvisa);
    CENARIO_PONTO(c);
    EstacaoSemDireitos estacao(c);
    // Two punches, so that NSR 1 and 2, which the statements name, do exist.
    QVERIFY(estacao.estacao->bate(1, 0, Dia(), HM(8, 0)));
    QVERIFY(estacao.estacao->bate(1, 1, Dia(), HM(12, 0)));
    const QString antes = Diario(c.base);
    QVERIFY(antes.startsWith(QStringLiteral("2 ")));
    if (soAvisa) {
        // The statement must not throw here. What counts is the state afterwards: with two
        // arguments has_table_privilege asks about the connected role, and none of the three
        // rights may have appeared.
        estacao.conexao().Executa(sql);
        const auto direitos = estacao.conexao().Consulta(QStringLiteral(
            "SELECT has_table_privilege('diario_ponto', 'UPDATE') OR has_table_privilege('diario_ponto', 'DELETE') OR "
            "has_table_privilege('diario_ponto', 'TRUNCATE')"));
        QVERIFY(!Linha(*direitos, 0).Logico(0));
    } else {
        QVERIFY_THROWS_EXCEPTION(std::exception, estacao.conexao().Executa(sql));
    }
    // Read through the administrator's connection, so the comparison does not depend on what the
    // stations' role is allowed to see.
    QCOMPARE(Diario(c.base), antes);
    // This also shows that the refused statement did not leave the station's connection stuck in a
    // failed transaction.
    QVERIFY(estacao.estacao->bate(1, 2, Dia(), HM(13, 0)));  // and the station goes on
    ConfereCadeia(c.conexao());
}

// An insert of the stations' role with hashes of its own (of both chains), or no NSR: the
// trigger's values are stored.
void TstRegistroDono::nsrEHashSaoDoServidor() {
    const MotorTeste motor = MotorTeste::PostgreSQL;
    EXIGE_MOTOR(motor);
    CenarioPonto c(motor);
    EstacaoSemDireitos estacao(c);
    QVERIFY(estacao.estacao->bate(1, 0, Dia(), HM(8, 0)));
    // As long as a SHA-256 in hexadecimal, so its form gives no reason to refuse it; it can only
    // disappear by being overwritten.
    const QString escolhido(64, u'f');
    // $2 fills the hashes of both chains. RETURNING gives the row as it is after the trigger has
    // run, so the caller learns the stored number and hash without a second query.
    const QString insercao = QStringLiteral(
        "INSERT INTO DIARIO_PONTO (NSR, TIPO, COD_USUARIO, DIA, DATA_HORA, GRAVACAO, COLETOR, OFFLINE, MARCACAO, HASH_SHA256, "
        "HASH_DIARIO) VALUES ($1, 7, 1, '2026-03-02', '2026-03-02T12:00:00-0300', '2026-03-02T12:00:05-0300', '03', 0, 1, $2, $2) "
        "RETURNING NSR, HASH_SHA256");
    // One punch is stored, so 2 is exactly the next number and is accepted. The following insert
    // brings NULL and is numbered 3.
    const auto comNsr = estacao.conexao().Consulta(insercao, {ParamInteiro(2), ParamTexto(escolhido)});
    const auto semNsr = estacao.conexao().Consulta(insercao, {ParamNulo(TipoCampo::Inteiro), ParamTexto(escolhido)});
    QCOMPARE(Linha(*comNsr, 0).Inteiro(0), 2);
    QCOMPARE(Linha(*semNsr, 0).Inteiro(0), 3);
    QVERIFY(Linha(*comNsr, 0).Texto(1) != escolhido);
    // Looks for the brought value in both rows and both hash columns; the check before it sees
    // only the punch hash of the first insert.
    QCOMPARE(c.base.texto(QStringLiteral("SELECT COUNT(*) FROM DIARIO_PONTO WHERE HASH_SHA256 = $1 OR HASH_DIARIO = $1"),
                          {ParamTexto(escolhido)}),
             QStringLiteral("0"));
    // an employer's row carries no hash, whatever it brings
    estacao.conexao().Executa(QStringLiteral("INSERT INTO DIARIO_PONTO (TIPO, DIA, GRAVACAO, HASH_SHA256, HASH_DIARIO) VALUES "
                                             "(2, '2026-03-02', '2026-03-02T12:01:00-0300', $1, $1)"),
                              {ParamTexto(escolhido)});
    // The employer's row follows the three punches, so it is NSR 4. 'nulo' tells a stored NULL
    // from an empty text.
    QCOMPARE(c.base.texto(QStringLiteral("SELECT COALESCE(HASH_SHA256, 'nulo') FROM DIARIO_PONTO WHERE NSR = 4")),
             QStringLiteral("nulo"));
    // This punch is NSR 5 and chains to the punch at 3, passing over the employer's row at 4,
    // which has no punch hash to continue from.
    QVERIFY(estacao.estacao->bate(1, 2, Dia(), HM(13, 0)));
    ConfereCadeia(c.conexao());
}

void TstRegistroDono::cadeiaDoServidorIgualADaEstacao_data() {
    QTest::addColumn<MotorTeste>("motor");
    QTest::addColumn<QString>("dataHora");
    QTest::addColumn<QString>("cpf");
    QTest::addColumn<QString>("gravacao");
    QTest::addColumn<QString>("coletor");
    QTest::addColumn<int>("offline");  // -1: NULL
    // Returns the row with the engine already filled in, so each case streams the remaining five
    // columns in the order declared above.
    const auto caso = [](const char* nome) -> QTestData& { return QTest::newRow(nome) << MotorTeste::PostgreSQL; };
    // A null QString, stored as NULL; the "" in the cases further down is stored as an empty text.
    const QString nulo;
    caso("comum") << "2026-03-02T08:00:31-0300" << "12345678901" << "2026-03-02T08:00:32-0300" << "03" << 0;
    caso("nulos") << nulo << nulo << "2026-03-02T08:00:32-0300" << nulo << -1;
    // The date and time has 24 characters but 25 bytes in UTF-8, and the recording time 24 and 26.
    // Code that measured fields in bytes on one side and in characters on the other would give
    // different hashes.
    caso("acentos em 24 caracteres") << "2026-03-02T08:00:3é-0300" << "ção" << "2026-03-02Tàá:00:32-0300" << "çã" << 1;
    // Characters with no place in Latin-1, and digits that are not 0 to 9 though Unicode calls
    // them digits: both sides have to treat them alike. The offline value is neither 0 nor 1.
    caso("além do latin-1") << "2026-03-02T08:00:3€-0300" << "١٢٣٤٥" << "日本語" << "€x" << 5;
    // U+1F600 is one character to the server but two units in a QString. The date and time is thus
    // 23 characters on one side and 24 on the other; the recording time is 24 and 25, so a cut
    // after 24 units falls between the two halves.
    caso("metades de um par") << "2026-03-02T08:00:\U0001F600-0300" << "\U0001F6001" << "2026-03-02T08:00:32-030\U0001F600"
                              << "\U0001F600" << 0;
    // Control characters lie within Latin-1, but two implementations can easily differ on whether
    // they are spaces to be trimmed.
    caso("controles") << "2026-03-02T08:00:32\t0300" << "123\u0085" << "x\u007f\u009f" << "\u0001" << 0;
    caso("CPF com pontos e sem algarismos") << "2026-03-02T08:00" << "529.982.247" << "" << "0" << 0;
    // The recording time has 23 characters, one short of the usual 24, and the date and time is
    // empty rather than NULL.
    caso("CPF sem algarismos, campos curtos") << "" << "abc" << "2026-03-02T08:00:32-030" << "3" << 0;
}

// Rows the station's code would never write, put in by hand with the stations' rights:
// the hash the trigger stores is, byte for byte, the one the station's code computes
// (Afd::HashMarcacao) over the row as stored, first in the chain and after another; so is
// the own chain's (record/CadeiaDoDiario), over the punches and over an employer's row
// of long texts, NULLs and characters beyond Latin-1.
void TstRegistroDono::cadeiaDoServidorIgualADaEstacao() {
    QFETCH(QString, dataHora);
    QFETCH(QString, cpf);
    QFETCH(QString, gravacao);
    QFETCH(QString, coletor);
    QFETCH(int, offline);
    CENARIO_PONTO(c);
    EstacaoSemDireitos estacao(c);
    // Six copies of 24 characters, 144 in all. Five letters in each copy have accents, so the name
    // takes 174 bytes in UTF-8 and again separates lengths in characters from lengths in bytes.
    const QString nome = QStringLiteral("JOSÉ DA CONCEIÇÃO ÑUÑEZ ").repeated(6).left(150);
    // No NSR is given: the trigger numbers these rows 1 and 2, the employer's row below 3 and the
    // station's punch 4.
    for (int vez = 0; vez < 2; ++vez)
        estacao.conexao().Executa(
            QStringLiteral("INSERT INTO DIARIO_PONTO (TIPO, COD_USUARIO, CPF, NOME, DIA, DATA_HORA, GRAVACAO, COLETOR, OFFLINE, "
                           "MARCACAO) VALUES (7, 1, $1, $2, '2026-03-02', $3, $4, $5, $6, 0)"),
            {TextoOuNulo(cpf), ParamTexto(nome), TextoOuNulo(dataHora), ParamTexto(gravacao), TextoOuNulo(coletor),
             offline < 0 ? ParamNulo(TipoCampo::Inteiro) : ParamInteiro(offline)});
    // The case's texts are used again in other columns, dataHora as the station and cpf as the
    // document and the end of the workplace, so its odd characters reach the own chain in those
    // columns as well.
    estacao.conexao().Executa(
        QStringLiteral("INSERT INTO DIARIO_PONTO (TIPO, OPERACAO, NOME, DIA, GRAVACAO, ESTACAO, TIPO_DOCUMENTO, DOCUMENTO, "
                       "LOCAL_TRABALHO) VALUES (2, 'I', $1, '2026-03-02', $2, $3, 1, $4, $5)"),
        {ParamTexto(nome.left(149) + QStringLiteral("😀")), ParamTexto(gravacao), TextoOuNulo(dataHora),
         TextoOuNulo(cpf), ParamTexto(QStringLiteral("Ёлка Ωμέγα 日本語 ") + cpf)});
    // The station now has to continue from a hash the server computed over a row the station did
    // not write.
    QVERIFY(estacao.estacao->bate(1, 0, Dia(), HM(8, 0)));
    ConfereCadeia(c.conexao());
}

// The stations' role punches, reads its receipts and keeps the registers; what it journals
// is what the database stored; verificar finds the journal whole, owned by a role without login.
void TstRegistroDono::estacaoSemDireitosTrabalha() {
    CENARIO_PONTO(c);
    EstacaoSemDireitos estacao(c);
    QVERIFY(estacao.estacao->bate(1, 0, Dia(), HM(8, 0)));
    QVERIFY(estacao.estacao->bate(1, 1, Dia(), HM(12, 0)));
    Conexao& conexao = estacao.conexao();
    AdicionaUsuario(conexao, Funcionario(2, 1, QStringLiteral("MARIA JOSÉ")));
    DefineEmpregado(conexao, {1, QStringLiteral("52998224725"), QDate(2020, 1, 6), QStringLiteral("Auxiliar")});
    // Same user and same document with only the job changed, so this call meets an employee
    // already registered instead of a new one.
    DefineEmpregado(conexao, {1, QStringLiteral("52998224725"), QDate(2020, 1, 6), QStringLiteral("Técnico")});
    // Declared outside the transaction to bring the row out of it. Its number and hash are
    // compared below with the receipt read back, so what the caller was told must be what was
    // stored.
    RegistroDiario registrada;
    TransacaoDoDiario(conexao, [&] { registrada = RegistraMarcacao(conexao, 2, ParaQDateTime(Dia() + HM(8, 5)), 0); });
    const QList<RegistroDiario> comprovantes = RepositorioDiario(conexao).MarcacoesDesde(2, ParaQDateTime(Dia()));
    // User 2 has punched once; the two punches of user 1 on the same day must not appear.
    QCOMPARE(comprovantes.size(), 1);
    QCOMPARE(comprovantes[0].nsr, registrada.nsr);
    QCOMPARE(comprovantes[0].hash, registrada.hash);
    // As many rows as the last number: after punches and register changes the numbering runs from
    // 1 without gaps.
    QCOMPARE(c.base.texto(QStringLiteral("SELECT COUNT(*) FROM DIARIO_PONTO")), QString::number(registrada.nsr));
    ConfereCadeia(conexao);
    Tratamento incluida{.tipo = TipoTratamento::Inclusao, .codUsuario = 2, .momento = ParaQDateTime(Dia() + HM(12, 0)),
                        .motivo = QStringLiteral("esqueceu de marcar"), .responsavel = QStringLiteral("maria")};
    RegistraTratamento(conexao, incluida);  // the treatments are appended with the stations' rights too
    // RegistraTratamento writes the number into its argument; this is the first treatment in the
    // table.
    QCOMPARE(incluida.id, 1);
    // The difference is in milliseconds and negative when the station is behind: -45200 is
    // expected below as "45 s atrasado".
    AnotaRelogioForaDoLimite(conexao, ParaQDateTime(Dia() + HM(8, 0)), -45200, QStringLiteral("CAIXA"));

    const Execucao verificar = VeskAdmin({QStringLiteral("verificar"), c.base.pasta()});
    QVERIFY2(verificar.codigo == 0 && verificar.saida.contains(QStringLiteral("íntegro")), qPrintable(verificar.erro + verificar.saida));
    QVERIFY2(verificar.saida.contains(QStringLiteral("Relógio da estação CAIXA 45 s atrasado em relação ao servidor em ") +
                                      Afd::DataHora(ParaQDateTime(Dia() + HM(8, 0)))),
             qPrintable(verificar.saida));
    // The owner is reported on the normal output and the superuser warning on the error output.
    // Run from the station's folder, the same command must give that warning on neither.
    if (c.base.motor() == MotorTeste::PostgreSQL) {
        QVERIFY2(verificar.saida.contains(QStringLiteral("Dono do registro de ponto: o papel \"vesk_dono_teste\", sem login.")),
                 qPrintable(verificar.saida));
        QVERIFY2(verificar.erro.contains(QStringLiteral("Conectado ao PostgreSQL como \"postgres\", um superusuário")),
                 qPrintable(verificar.erro));
        const Execucao comoEstacao = VeskAdmin({QStringLiteral("verificar"), estacao.pasta->pasta.path()});
        QVERIFY2(comoEstacao.codigo == 0 && !comoEstacao.saida.contains(QStringLiteral("Conectado ao PostgreSQL")) &&
                     !comoEstacao.erro.contains(QStringLiteral("Conectado ao PostgreSQL")),
                 qPrintable(comoEstacao.erro + comoEstacao.saida));
    }
}

void TstRegistroDono::cadaPapelSoComOQueUsa_data() {
    QTest::addColumn<MotorTeste>("motor");
    QTest::addColumn<QString>("papel");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("direito");
    // Each row pairs a statement with the right it needs, so the test can see both the refusal and
    // its cause.
    const auto caso = [](const char* nome, const QString& papel, const char* sql, const char* tabela, const char* direito) {
        QTest::newRow(nome) << MotorTeste::PostgreSQL << papel << QString::fromUtf8(sql) << QString::fromLatin1(tabela)
                            << QString::fromLatin1(direito);
    };
    caso("estação lê as senhas da gestão", PapelEstacao, "SELECT HASH FROM GESTAO_SENHA", "gestao_senha", "SELECT");
    caso("estação grava uma senha", PapelEstacao, "INSERT INTO GESTAO_SENHA (COD_USUARIO, HASH, ALTERADA_EM) VALUES "
         "(1, 'x', '2026-03-02T08:00:00-0300')", "gestao_senha", "INSERT");
    caso("estação desliga um usuário", PapelEstacao, "INSERT INTO GESTAO_DESLIGAMENTOS (COD_USUARIO, DATA) VALUES "
         "(1, '2026-03-01')", "gestao_desligamentos", "INSERT");
    caso("estação desfaz um desligamento", PapelEstacao, "DELETE FROM GESTAO_DESLIGAMENTOS", "gestao_desligamentos", "DELETE");
    caso("estação anota uma alteração", PapelEstacao, "INSERT INTO GESTAO_ALTERACOES (MOMENTO, TABELA) VALUES "
         "('2026-03-02T08:00:00-0300', 'USUARIOS')", "gestao_alteracoes", "INSERT");
    caso("estação muda um cadastro", PapelEstacao, "UPDATE USUARIOS SET NOME = 'OUTRO'", "usuarios", "UPDATE");
    caso("estação trata uma marcação", PapelEstacao, "INSERT INTO TRATAMENTOS (ID, TIPO, COD_USUARIO, DIA, MOTIVO, "
         "RESPONSAVEL, GRAVACAO) VALUES (1, 1, 1, '2026-03-02', 'm', 'r', '2026-03-02T08:00:00-0300')", "tratamentos", "INSERT");
    caso("gestão altera o registro", PapelGestao, "UPDATE DIARIO_PONTO SET COD_USUARIO = 9", "diario_ponto", "UPDATE");
    caso("gestão apaga do registro", PapelGestao, "DELETE FROM DIARIO_PONTO", "diario_ponto", "DELETE");
    caso("gestão esvazia o registro", PapelGestao, "TRUNCATE DIARIO_PONTO", "diario_ponto", "TRUNCATE");
    caso("gestão altera um tratamento", PapelGestao, "UPDATE TRATAMENTOS SET MOTIVO = 'outro'", "tratamentos", "UPDATE");
    caso("gestão apaga os tratamentos", PapelGestao, "DELETE FROM TRATAMENTOS", "tratamentos", "DELETE");
    caso("gestão apaga suas alterações", PapelGestao, "DELETE FROM GESTAO_ALTERACOES", "gestao_alteracoes", "DELETE");
    caso("gestão muda as marcações do dia", PapelGestao, "UPDATE PONTOS SET TOTAL_DIA = 0", "pontos", "UPDATE");
    caso("gestão apaga o registro do relógio", PapelGestao, "DELETE FROM DIARIO_RELOGIO", "diario_relogio", "DELETE");
}

// With an office role of its own, what each role's program never does is refused by the
// server (the right is not there, not only a guard), and the station goes on punching.
void TstRegistroDono::cadaPapelSoComOQueUsa() {
    QFETCH(QString, papel);
    QFETCH(QString, sql);
    QFETCH(QString, tabela);
    QFETCH(QString, direito);
    CENARIO_PONTO(c);
    EstacaoSemDireitos estacao(c, true);
    QVERIFY(estacao.estacao->bate(1, 0, Dia(), HM(8, 0)));
    // Put in by the administrator, so that the password table has a row to read and the refused
    // SELECT is not just an empty answer.
    c.base.executa(QStringLiteral("INSERT INTO GESTAO_SENHA (COD_USUARIO, HASH, ALTERADA_EM) VALUES (2, 'h', 'agora')"));
    const QString antes = Diario(c.base);
    Conexao& conexao = papel == PapelEstacao ? estacao.conexao() : estacao.conexaoGestao();
    QVERIFY_THROWS_EXCEPTION(std::exception, conexao.Executa(sql));
    // An exception alone could come from a trigger or a constraint; this shows that the server has
    // not given the right at all.
    QVERIFY(!TemDireito(c.base, papel, tabela, direito));
    QCOMPARE(Diario(c.base), antes);
    QVERIFY(estacao.estacao->bate(1, 1, Dia(), HM(12, 0)));
    ConfereCadeia(c.conexao());
}

// The office's role keeps the registers, sets an office password, dismisses, treats a
// punch and journals the employee; the station, with its own role, skips the dismissed
// user and punches.
void TstRegistroDono::papelDaGestaoTrabalha() {
    const MotorTeste motor = MotorTeste::PostgreSQL;
    EXIGE_MOTOR(motor);
    CenarioPonto c(motor);
    EstacaoSemDireitos estacao(c, true);
    QVERIFY(estacao.estacao->bate(1, 0, Dia(), HM(8, 0)));
    Conexao& gestao = estacao.conexaoGestao();
    TUsuario administrador = Funcionario(2, 1, QStringLiteral("MARIA JOSÉ"));
    administrador.Categoria = 1;
    AdicionaUsuario(gestao, administrador);
    AdicionaUsuario(gestao, Funcionario(3, 1, QStringLiteral("JOÃO")));
    // Set and then checked over the office's connection, so its role needs to write and to read
    // the passwords. The text has an accent and a space.
    DefineSenhaGestao(gestao, 2, SenhaDigitada(QStringLiteral("Ça-va 2026")), std::nullopt);
    QCOMPARE(ConfereEntrada(gestao, 2, SenhaDigitada(QStringLiteral("Ça-va 2026"))), ResultadoEntrada::Aceita);
    DefineEmpregado(gestao, {3, QStringLiteral("52998224725"), QDate(2020, 1, 6), QStringLiteral("Auxiliar")});
    RepositorioDesligamentos(gestao).Grava(3, QDate(2026, 3, 1));
    Tratamento incluida{.tipo = TipoTratamento::Inclusao, .codUsuario = 1, .momento = ParaQDateTime(Dia() + HM(12, 0)),
                        .motivo = QStringLiteral("esqueceu de marcar"), .responsavel = QStringLiteral("maria")};
    RegistraTratamento(gestao, incluida);
    QCOMPARE(incluida.id, 1);
    QCOMPARE(c.base.texto(QStringLiteral("SELECT COUNT(*) FROM GESTAO_SENHA")), QStringLiteral("1"));
    // Of all the office's steps above, exactly one row is expected in the table of changes.
    QCOMPARE(c.base.texto(QStringLiteral("SELECT COUNT(*) FROM GESTAO_ALTERACOES")), QStringLiteral("1"));

    // The clock is moved before the second station loads, so that its loading and its punch happen
    // at the same moment, after the dismissal.
    c.relogio.Define(ParaQDateTime(Dia() + HM(13, 0)));
    // A new station over the same database: the first one loaded its list when the scene was
    // built, before the office added users 2 and 3.
    EstacaoCarregada outra(estacao.pasta->banco);
    outra.carrega();
    QVERIFY(outra.usuarios.lista->LocalizaCodigo(2));
    QVERIFY(!outra.usuarios.lista->LocalizaCodigo(3));  // dismissed the day before
    QVERIFY(outra.bate(1, 1, Dia(), HM(13, 0)));
    ConfereCadeia(c.conexao());
}

void TstRegistroDono::semPapelDaGestaoAEstacaoTemOsDireitosDela_data() {
    QTest::addColumn<MotorTeste>("motor");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("direito");
    const auto caso = [](const char* tabela, const char* direito) {
        QTest::addRow("%s %s", tabela, direito) << MotorTeste::PostgreSQL << QString::fromLatin1(tabela)
                                                << QString::fromLatin1(direito);
    };
    // Five of these pairs are the very ones cadaPapelSoComOQueUsa requires the stations' role not
    // to have once there is an office role: reading passwords, inserting dismissals, changes and
    // treatments, and updating users.
    caso("gestao_senha", "SELECT");
    caso("gestao_senha", "DELETE");
    caso("gestao_desligamentos", "INSERT");
    caso("gestao_alteracoes", "INSERT");
    caso("usuarios", "UPDATE");
    caso("tratamentos", "INSERT");
    caso("pontos", "DELETE");
    caso("diario_relogio", "INSERT");
}

// Without an office role the office connects with the stations' role: that one keeps the
// office's rights as well as its own, and never the journal's UPDATE.
void TstRegistroDono::semPapelDaGestaoAEstacaoTemOsDireitosDela() {
    QFETCH(QString, tabela);
    QFETCH(QString, direito);
    CENARIO_PONTO(c);
    EstacaoSemDireitos estacao(c);
    QVERIFY(TemDireito(c.base, PapelEstacao, tabela, direito));
    QVERIFY(!TemDireito(c.base, PapelEstacao, QStringLiteral("diario_ponto"), QStringLiteral("UPDATE")));
}

// vesk-admin proprietario with --papel-gestao: the office's rights go to the office's role
// alone; --papel-gestao without the stations' role is refused before anything changes.
void TstRegistroDono::proprietarioComPapelDaGestao() {
    const MotorTeste motor = MotorTeste::PostgreSQL;
    EXIGE_MOTOR(motor);
    CenarioPonto c(motor);
    // EstacaoSemDireitos is not used here, since it would do the hand-over itself; the program has
    // to do it, and it is given login roles that already exist.
    for (const QString& papel : {PapelEstacao, PapelGestao}) CriaPapel(c.base, papel);
    const QTemporaryDir vazia;
    // A path inside the temporary folder that does not exist yet, so its absence after the refusal
    // shows that nothing was created.
    const QString nova = vazia.path() + QStringLiteral("/nova");
    const Execucao sozinha = VeskAdmin({QStringLiteral("criar"), nova, QStringLiteral("--papel-gestao"), PapelGestao});
    QVERIFY2(sozinha.codigo != 0 && sozinha.erro.contains(QStringLiteral("A opção --papel-gestao pede também --papel-estacao.")),
             qPrintable(sozinha.erro + sozinha.saida));
    QVERIFY(!QFileInfo::exists(nova));
    const Execucao entrega = VeskAdmin({QStringLiteral("proprietario"), c.base.pasta(), QStringLiteral("--papel-estacao"),
                                        PapelEstacao, QStringLiteral("--papel-gestao"), PapelGestao, QStringLiteral("--dono"), Dono});
    QVERIFY2(entrega.codigo == 0 && entrega.saida.contains(QStringLiteral("O escritório se conecta com o papel \"vesk_gestao_teste\"")),
             qPrintable(entrega.erro + entrega.saida));
    const QString senha = QStringLiteral("gestao_senha"), insere = QStringLiteral("INSERT");
    QVERIFY(TemDireito(c.base, PapelGestao, senha, insere));
    QVERIFY(!TemDireito(c.base, PapelEstacao, senha, QStringLiteral("SELECT")));
}

void TstRegistroDono::avisoDeQuemTemDireitosDeDono_data() {
    QTest::addColumn<MotorTeste>("motor");
    QTest::addColumn<QString>("papel");  // empty: the test server's superuser
    QTest::addColumn<QString>("aviso");  // empty: none
    const auto caso = [](const char* nome) -> QTestData& { return QTest::newRow(nome) << MotorTeste::PostgreSQL; };
    // The empty role becomes "postgres" in the test, so the test server's superuser must have that
    // name.
    caso("superusuário") << "" << "Conectado ao PostgreSQL como \"postgres\", um superusuário";
    caso("papel das estações") << "vesk_estacao_teste" << "";
    // This role owns nothing itself; it counts as an owner because membership gives it the owner's
    // rights.
    caso("membro do dono") << "vesk_membro_teste" << "Conectado ao PostgreSQL como \"vesk_membro_teste\", dono das tabelas";
}

// The warning goes through the connection's warning, as the station and the office show it.
void TstRegistroDono::avisoDeQuemTemDireitosDeDono() {
    QFETCH(QString, papel);
    QFETCH(QString, aviso);
    CENARIO_PONTO(c);
    EstacaoSemDireitos estacao(c);
    // Made in every case, needed or not. The GRANT has to come after the scene, because the
    // hand-over in it is the step that deals with the owner's role; this test does not create it.
    CriaPapel(c.base, QStringLiteral("vesk_membro_teste"));
    c.base.executa(QStringLiteral("GRANT vesk_dono_teste TO vesk_membro_teste"));
    PastaComoPapel pasta(c.base, papel.isEmpty() ? QStringLiteral("postgres") : papel);
    pasta.banco.Open();
    // The stations' role must get no text at all. For the others the warning must also name the
    // command that puts the rights in order.
    if (aviso.isEmpty()) QCOMPARE(pasta.aviso, QString());
    else QVERIFY2(pasta.aviso.startsWith(aviso) && pasta.aviso.contains(QStringLiteral("vesk-admin proprietario")), qPrintable(pasta.aviso));
}

void TstRegistroDono::entregaRecusaPapeisPerigosos_data() {
    QTest::addColumn<MotorTeste>("motor");
    QTest::addColumn<QString>("estacao");
    QTest::addColumn<QString>("dono");
    QTest::addColumn<QString>("gestao");
    QTest::addColumn<QString>("erro");
    const auto caso = [](const char* nome) -> QTestData& { return QTest::newRow(nome) << MotorTeste::PostgreSQL; };
    // A null office name, which means a hand-over without an office role.
    const QString sem;
    caso("estação superusuário") << "postgres" << "vesk_dono_teste" << sem << "é superusuário";
    caso("estação que não existe") << "vesk_ninguem_teste" << "vesk_dono_teste" << sem << "não existe";
    // CriaPapel makes this role with LOGIN, so it is refused as an owner; in the next case the
    // same role is refused as the stations' role, for being a member of the owner.
    caso("dono com login") << "vesk_estacao_teste" << "vesk_membro_teste" << sem << "pode entrar no servidor";
    caso("estação membro do dono") << "vesk_membro_teste" << "vesk_dono_teste" << sem << "é membro dele";
    caso("mesmo papel") << "vesk_estacao_teste" << "vesk_estacao_teste" << sem << "papéis diferentes";
    // The name holds a quote and a whole statement, so it must be turned down as a name, before it
    // becomes part of any SQL.
    caso("nome que não é identificador") << "vesk_estacao_teste" << "dono\"; DROP TABLE PONTOS; --" << sem
                                         << "Nome de papel inválido";
    caso("gestão superusuário") << "vesk_estacao_teste" << "vesk_dono_teste" << "postgres"
                                << "O papel da gestão \"postgres\" é superusuário";
    caso("gestão que não existe") << "vesk_estacao_teste" << "vesk_dono_teste" << "vesk_ninguem_teste"
                                  << "O papel da gestão \"vesk_ninguem_teste\" não existe";
    caso("gestão membro do dono") << "vesk_estacao_teste" << "vesk_dono_teste" << "vesk_membro_teste"
                                  << "O papel da gestão \"vesk_membro_teste\" tem os direitos do dono";
    caso("gestão igual ao dono") << "vesk_estacao_teste" << "vesk_dono_teste" << "vesk_dono_teste"
                                 << "O dono do registro e o papel da gestão precisam ser papéis diferentes";
    caso("gestão igual à estação") << "vesk_estacao_teste" << "vesk_dono_teste" << "vesk_estacao_teste"
                                   << "O papel das estações e o da gestão precisam ser papéis diferentes";
    // Membership would hand the office's rights to the stations through inheritance and undo the
    // separation of the two roles.
    caso("estação membro da gestão") << "vesk_membro_gestao_teste" << "vesk_dono_teste" << "vesk_gestao_teste"
                                     << "tem os direitos do papel da gestão \"vesk_gestao_teste\"";
    caso("nome da gestão que não é identificador") << "vesk_estacao_teste" << "vesk_dono_teste" << "Gestao"
                                                   << "Nome de papel inválido: \"Gestao\"";
    QTest::newRow("SQLite") << MotorTeste::SQLite << "vesk_estacao_teste" << "vesk_dono_teste" << sem << "Só uma base PostgreSQL";
}

// Nothing changes when the hand-over would leave the record open.
void TstRegistroDono::entregaRecusaPapeisPerigosos() {
    QFETCH(QString, estacao);
    QFETCH(QString, dono);
    QFETCH(QString, gestao);
    QFETCH(QString, erro);
    CENARIO_PONTO(c);
    // The tables are brought up first, so that the refusal comes from the roles and not from a
    // missing table.
    GaranteEsquemaEstacao(c.conexao());
    if (c.base.motor() == MotorTeste::PostgreSQL) {
        for (const QString& papel : {PapelEstacao, PapelGestao, QStringLiteral("vesk_membro_teste"),
                                     QStringLiteral("vesk_membro_gestao_teste")})
            CriaPapel(c.base, papel);
        // Made by hand and without login, since the GRANT below needs the role and the hand-over
        // is expected to be refused.
        c.base.executa(QStringLiteral("DO $$BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'vesk_dono_teste') THEN "
                                      "CREATE ROLE vesk_dono_teste NOLOGIN; END IF; END$$"));
        c.base.executa(QStringLiteral("GRANT vesk_dono_teste TO vesk_membro_teste"));
        c.base.executa(QStringLiteral("GRANT vesk_gestao_teste TO vesk_membro_gestao_teste"));
    }
    try {
        EntregaAoDono(c.conexao(), dono, estacao, gestao);
        // QFAIL returns from the test and throws nothing, so the catch below does not take it. An
        // exception that is not an Erro is not caught here either.
        QFAIL("entregue");
    } catch (const Erro& e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains(erro), e.what());
    }
    // The journal still belongs to the administrator who made it, so the refusal came before the
    // ownership was passed on.
    if (c.base.motor() == MotorTeste::PostgreSQL)
        QCOMPARE(c.base.texto(QStringLiteral("SELECT pg_get_userbyid(relowner) FROM pg_class WHERE oid = 'diario_ponto'::regclass")),
                 QStringLiteral("postgres"));
}

// No window is needed, so the tests run on a QCoreApplication. The .moc is included after it
// because a class with Q_OBJECT is declared in this source and not in a header.
QTEST_GUILESS_MAIN(TstRegistroDono)
#include "tst_registro_dono.moc"
