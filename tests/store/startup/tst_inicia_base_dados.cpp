// The start-up of the database environment: checks, the data folder, engine settings,
// the alias "VESK" and the open of DataBaseVESK.

#include "BaseTeste.h"
#include "EstadoDeTeste.h"
#include "MensagensRoteiro.h"
#include "attendance/PontoOpcoes.h"
#include "settings/uUtil.h"
#include "store/Conexao.h"
#include "data/TabelasVesk.h"
#include "app/uDatabase.h"

#include <QDir>
#include <QFile>
#include <QQueue>
#include <QtTest>
#include <optional>
#include <sqlite3.h>

namespace {

// Compared whole with the box shown, so the accents, the \r\n pairs and the closing line break all
// count.
const QString CaixaSemImpressora = QStringLiteral(
    "O VESK não detectou nenhuma impressora instalada!\r\n\r\n"
    "Para o correto funcionamento do VESK é necessário a instalação de uma impressora.\r\n");
const QString CaixaSemMotor = QStringLiteral(
    "O VESK não detectou a BDE Instalada.\r\n\r\n"
    "Para o correto funcionamento do VESK é necessário a instalação da BDE.\r\n"
    "Verifique os arquivos de instalação!.");

// The folder goes between the quotes exactly as the option holds it; an empty option gives a
// question about "".
QString PerguntaPasta(const QString& pasta) {
    return QStringLiteral("A pasta \"%1\" da Base da Dados do VESK não foi encontrada.\r\n\r\n"
                          "Deseja informar uma nova localização para a Base de Dados.").arg(pasta);
}

// The boxes that come before the folder question on this machine: the printer warning
// only where no printer is installed.
QList<MensagemMostrada> CaixasIniciais() {
    // Asked of the machine at run time, so the same expected list fits a machine with a printer
    // (no box) and one without (one box). The tests append their own boxes to the list returned
    // here.
    if (ExisteImpressora()) return {};
    return {{MensagemMostrada::Informacao, CaixaSemImpressora}};
}

MensagemMostrada Pergunta(const QString& pasta) { return {MensagemMostrada::Pergunta, PerguntaPasta(pasta)}; }
MensagemMostrada ErroCaixa(const QString& texto) { return {MensagemMostrada::Erro, texto}; }

// Answers the folder picker with the prepared folders, one per call; an empty one cancels.
class SeletorRoteiro {
public:
    // The installed function captures this object, so the object must stay where it is and outlive
    // every start-up that may open the picker.
    explicit SeletorRoteiro(const QStringList& escolhas) : escolhas_(escolhas) {
        DefineSeletorPasta([this](QString& pasta) {
            ++chamadas;
            // A used-up queue acts like a cancel. A start-up that asks more often than the test
            // prepared gets no folder, and the extra call still shows in chamadas.
            const QString escolha = escolhas_.isEmpty() ? QString() : escolhas_.dequeue();
            if (escolha.isEmpty()) return false;
            pasta = escolha;
            return true;
        });
    }
    // Puts an empty function in place of the one that captured this object, so that no later call
    // reaches a destroyed picker.
    ~SeletorRoteiro() { DefineSeletorPasta({}); }
    int chamadas = 0;

private:
    QQueue<QString> escolhas_;
};

// SQLite keeps this folder in a global C string that is null until someone sets it; null is read
// here as an empty text.
QString TempDirSqlite() { return sqlite3_temp_directory ? QString::fromUtf8(sqlite3_temp_directory) : QString(); }

}  // namespace

// QtTest calls init() and cleanup() around each test function and each of its data rows, so a row
// on one engine starts with a new EstadoDeTeste and not with the one the previous row used.
class TstIniciaBaseDados : public QObject {
    Q_OBJECT

private slots:
    void init() { estado_.emplace(); }
    void cleanup() { estado_.reset(); }
    void pastaExistente_data() { AdicionaMotores(); }
    void pastaExistente();
    void bancoJaConectado_data() { AdicionaMotores(); }
    void bancoJaConectado();
    void falhaAoAbrir_data();
    void falhaAoAbrir();
    void pastaAusenteRespostaNao();
    void pastaAusenteRespostaSimComSeletor();
    void pastaAusenteRespostaCancelar();
    void pastaQueNaoPodeSerCriada();
    void pastaVaziaNaoCriaNadaNaRaiz();
    void raizNaoRecebeNetdirNemVoz_data();
    void raizNaoRecebeNetdirNemVoz();
    void servidorConfIlegivel();
    void pastaPrivadaVaziaMantemAAnterior();

private:
    // Optional, so that the state can be built and destroyed once per row while the test object
    // itself lives through the whole run.
    std::optional<EstadoDeTeste> estado_;
};

void TstIniciaBaseDados::pastaExistente() {
    BASE_TESTE(base);
    // With the alias gone, the check of its folder further down can only pass if IniciaBaseDados()
    // registers it.
    Aliases::Remove(QStringLiteral("VESK"));
    PontoOpcoes.BaseDados = base.pasta();
    MensagensRoteiro mensagens;

    QVERIFY(IniciaBaseDados());
    QCOMPARE(mensagens.mostradas, CaixasIniciais());
    QVERIFY(QFileInfo(base.pasta() + QStringLiteral("/NETDIR")).isDir());
    QVERIFY(QFileInfo(base.pasta() + QStringLiteral("/VOZ")).isDir());
    QCOMPARE(Aliases::Pasta(QStringLiteral("VESK")), base.pasta());
    QVERIFY(DataBaseVESK().Connected());
    QCOMPARE(DataBaseVESK().Pasta(), base.pasta());
    QCOMPARE(TempDirSqlite(), PastaTemporaria());
}

void TstIniciaBaseDados::bancoJaConectado() {
    BASE_TESTE(base);
    PontoOpcoes.BaseDados = base.pasta();
    // Opened before the start-up runs, which must then refuse with an error box and return false
    // instead of opening again.
    DataBaseVESK().Open();
    MensagensRoteiro mensagens;

    QVERIFY(!IniciaBaseDados());
    QCOMPARE(mensagens.mostradas, CaixasIniciais() << ErroCaixa(QStringLiteral("Banco de dados está conetado. Desconectar!")));
}

void TstIniciaBaseDados::falhaAoAbrir_data() {
    AdicionaColunaMotor();
    // Each engine needs its own way to fail: SQLite gets an existing folder with no database in
    // it, PostgreSQL a server configuration that names a database the server does not have.
    LinhaMotor(MotorTeste::SQLite, QStringLiteral("pasta sem base de dados"));
    LinhaMotor(MotorTeste::PostgreSQL, QStringLiteral("servidor sem o banco"));
}

// The open fails after every other step was made: the alias names the folder.
void TstIniciaBaseDados::falhaAoAbrir() {
    QFETCH(MotorTeste, motor);
    EXIGE_MOTOR(motor);
    QTemporaryDir pasta;
    if (motor == MotorTeste::PostgreSQL)
        DefineServidor(pasta.path(), ConexaoComBanco(QStringLiteral("vozer_banco_que_nao_existe")));
    PontoOpcoes.BaseDados = pasta.path();
    MensagensRoteiro mensagens;

    QVERIFY(!IniciaBaseDados());
    QVERIFY(!DataBaseVESK().Connected());
    QCOMPARE(Aliases::Pasta(QStringLiteral("VESK")), pasta.path());
    const QList<MensagemMostrada> iniciais = CaixasIniciais();
    QCOMPARE(mensagens.mostradas.size(), iniciais.size() + 1);
    const MensagemMostrada falha = mensagens.mostradas.last();
    QCOMPARE(falha.tipo, MensagemMostrada::Erro);
    // What follows the fixed opening depends on the engine, so the test only asks that some reason
    // is there.
    QVERIFY2(falha.texto.startsWith(QStringLiteral("Erro ao abrir o Banco de Dados.")) &&
                 falha.texto.size() > QStringLiteral("Erro ao abrir o Banco de Dados.").size(),
             qPrintable(falha.texto));
}

// No: the folder is made with NETDIR and VOZ and becomes a new database with the current
// tables, empty.
void TstIniciaBaseDados::pastaAusenteRespostaNao() {
    QTemporaryDir raiz;
    // Two levels are missing, VESK and Dados, so making only the last one would not be enough.
    const QString pasta = raiz.path() + QStringLiteral("/VESK/Dados");
    PontoOpcoes.BaseDados = pasta;
    MensagensRoteiro mensagens;
    // The answer is prepared before the call because the question comes up, and must be answered,
    // inside IniciaBaseDados().
    mensagens.Responde(Resposta::Nao);

    QVERIFY(IniciaBaseDados());
    QCOMPARE(mensagens.mostradas, CaixasIniciais() << Pergunta(pasta));
    // One icon is expected whether or not the printer box came before the question.
    QCOMPARE(mensagens.icones, QList<Icone>{Icone::Informacao});
    QVERIFY(QFileInfo(pasta + QStringLiteral("/NETDIR")).isDir());
    QVERIFY(QFileInfo(pasta + QStringLiteral("/VOZ")).isDir());
    QVERIFY(DataBaseVESK().Connected());
    QCOMPARE(DataBaseVESK().Pasta(), pasta);
    QCOMPARE(PontoOpcoes.BaseDados, pasta);
    for (const QString& tabela : TabelasVesk())
        QCOMPARE(DataBaseVESK().conexao().Consulta(QStringLiteral("SELECT * FROM ") + tabela)->linhas, 0);
    // The rows do not matter here: naming the columns makes the engine refuse the statement if
    // PONTOCONF lacks one of them.
    DataBaseVESK().conexao().Consulta(QStringLiteral("SELECT TURNO, SEGUNDA, FERIADOS FROM PONTOCONF"));
}

// Yes: a cancelled picker and a path that is no folder ask again; a folder is then used
// and kept in the options.
void TstIniciaBaseDados::pastaAusenteRespostaSimComSeletor() {
    BaseTeste base(MotorTeste::SQLite);
    Aliases::Remove(QStringLiteral("VESK"));
    QTemporaryDir raiz;
    const QString ausente = raiz.path() + QStringLiteral("/nao-existe");
    PontoOpcoes.BaseDados = ausente;
    MensagensRoteiro mensagens;
    for (int i = 0; i < 3; ++i) mensagens.Responde(Resposta::Sim);
    // One entry per Yes: the empty text cancels, the second path does not exist, and the third is
    // the fixture's folder, which ends the questions.
    SeletorRoteiro seletor({QString(), raiz.path() + QStringLiteral("/tambem-nao"), base.pasta()});

    QVERIFY(IniciaBaseDados());
    QCOMPARE(seletor.chamadas, 3);
    // A cancelled picker leaves the folder as it was, so the second question repeats the first
    // path. The wrong choice replaces it, so the third question names "tambem-nao".
    QCOMPARE(mensagens.mostradas, CaixasIniciais() << Pergunta(ausente) << Pergunta(ausente)
                                                   << Pergunta(raiz.path() + QStringLiteral("/tambem-nao")));
    QCOMPARE(PontoOpcoes.BaseDados, base.pasta());
    QCOMPARE(Aliases::Pasta(QStringLiteral("VESK")), base.pasta());
    QVERIFY(DataBaseVESK().Connected());
    QVERIFY(!QFileInfo::exists(ausente));
}

// Cancel ends the start-up before any engine setting, folder or alias is touched.
void TstIniciaBaseDados::pastaAusenteRespostaCancelar() {
    QTemporaryDir raiz;
    const QString pasta = raiz.path() + QStringLiteral("/Dados");
    PontoOpcoes.BaseDados = pasta;
    // Sets a known value to compare at the end. A start-up that got as far as the engine settings
    // would have replaced it with PastaTemporaria(), as pastaExistente() checks.
    AlteraPrivDir(raiz.path());
    MensagensRoteiro mensagens;
    mensagens.Responde(Resposta::Cancelar);

    QVERIFY(!IniciaBaseDados());
    QCOMPARE(mensagens.mostradas, CaixasIniciais() << Pergunta(pasta));
    QVERIFY(!QFileInfo::exists(pasta));
    QVERIFY(!Aliases::Existe(QStringLiteral("VESK")));
    QVERIFY(!DataBaseVESK().Connected());
    QCOMPARE(TempDirSqlite(), raiz.path());
}

// The alias cannot point at a folder that could not be made: one error box, the rest of
// the environment skipped, and the start-up goes on.
void TstIniciaBaseDados::pastaQueNaoPodeSerCriada() {
    QTemporaryDir raiz;
    QFile arquivo(raiz.path() + QStringLiteral("/arquivo"));
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    // The parent of this path is a regular file, so making the folder fails whatever rights the
    // process has, even as root.
    const QString pasta = arquivo.fileName() + QStringLiteral("/Dados");
    PontoOpcoes.BaseDados = pasta;
    MensagensRoteiro mensagens;
    mensagens.Responde(Resposta::Nao);

    // True does not mean an open database: the checks below find neither alias nor connection.
    QVERIFY(IniciaBaseDados());
    QCOMPARE(mensagens.mostradas,
             CaixasIniciais() << Pergunta(pasta)
                              << ErroCaixa(QStringLiteral("Erro ao iniciar o Banco de Dados.Erro ao criar Alias \"VESK\" na "
                                                          "pasta \"%1\".\r\nErro:A pasta não existe.").arg(pasta)));
    QVERIFY(!Aliases::Existe(QStringLiteral("VESK")));
    QVERIFY(!DataBaseVESK().Connected());
}

void TstIniciaBaseDados::pastaVaziaNaoCriaNadaNaRaiz() {
    // An empty folder plus "/NETDIR" or "/VOZ" would be a path at the root. The machine may
    // already have such folders, so the test compares before and after instead of asking for their
    // absence.
    const bool netdirAntes = QFileInfo::exists(QStringLiteral("/NETDIR"));
    const bool vozAntes = QFileInfo::exists(QStringLiteral("/VOZ"));
    PontoOpcoes.BaseDados.clear();
    MensagensRoteiro mensagens;
    mensagens.Responde(Resposta::Nao);

    QVERIFY(IniciaBaseDados());
    QCOMPARE(mensagens.mostradas,
             CaixasIniciais() << Pergunta(QString())
                              << ErroCaixa(QStringLiteral("Erro ao iniciar o Banco de Dados.Erro ao criar Alias \"VESK\" na "
                                                          "pasta \"\".\r\nErro:A pasta não existe.")));
    QCOMPARE(QFileInfo::exists(QStringLiteral("/NETDIR")), netdirAntes);
    QCOMPARE(QFileInfo::exists(QStringLiteral("/VOZ")), vozAntes);
}

void TstIniciaBaseDados::raizNaoRecebeNetdirNemVoz_data() {
    QTest::addColumn<QString>("pasta");
    // Three spellings of one folder; comparing the text with "/" would recognise only the first.
    QTest::newRow("/") << "/";
    QTest::newRow("//") << "//";
    QTest::newRow("/tmp/..") << "/tmp/..";
}

// The root of the file system, however written, is nobody's data folder: a station
// running as root makes nothing there; the open then fails as for any folder without data.
void TstIniciaBaseDados::raizNaoRecebeNetdirNemVoz() {
    QFETCH(QString, pasta);
    const bool netdirAntes = QFileInfo::exists(QStringLiteral("/NETDIR"));
    const bool vozAntes = QFileInfo::exists(QStringLiteral("/VOZ"));
    PontoOpcoes.BaseDados = pasta;
    MensagensRoteiro mensagens;
    // No answer is prepared, since the root exists and the question about a missing folder is not
    // expected.
    QVERIFY(!IniciaBaseDados());
    QCOMPARE(QFileInfo::exists(QStringLiteral("/NETDIR")), netdirAntes);
    QCOMPARE(QFileInfo::exists(QStringLiteral("/VOZ")), vozAntes);
    // Opening a folder without data must not leave a new database file behind either.
    QVERIFY(!QFileInfo::exists(QStringLiteral("/vesk.sqlite")));
    QVERIFY(mensagens.textos().last().startsWith(QStringLiteral("Erro ao abrir o Banco de Dados.")));
}

// A servidor.conf that cannot be read: the error of the check, the engine warning, then
// the open fails on the same file.
void TstIniciaBaseDados::servidorConfIlegivel() {
    QTemporaryDir pasta;
    // A folder with the file's name exists but cannot be read as a file. Unlike removed
    // permissions, this also works when the tests run as root.
    QVERIFY(QDir(pasta.path()).mkdir(QStringLiteral("servidor.conf")));
    PontoOpcoes.BaseDados = pasta.path();
    MensagensRoteiro mensagens;

    QVERIFY(!IniciaBaseDados());
    const QList<MensagemMostrada> iniciais = CaixasIniciais();
    // The three boxes follow the initial ones: with one printer box the list has 4 entries, the
    // check's error at index 1, the engine warning at 2 and the open's error at 3.
    QCOMPARE(mensagens.mostradas.size(), iniciais.size() + 3);
    QCOMPARE(mensagens.mostradas.mid(0, iniciais.size()), iniciais);
    const MensagemMostrada verificacao = mensagens.mostradas[iniciais.size()];
    QCOMPARE(verificacao.tipo, MensagemMostrada::Erro);
    QVERIFY2(verificacao.texto.startsWith(QStringLiteral("Erro ao verificar a instalação da BDE.Erro")) &&
                 verificacao.texto.contains(QStringLiteral("servidor.conf")),
             qPrintable(verificacao.texto));
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(mensagens.mostradas[iniciais.size() + 1], (MensagemMostrada{MensagemMostrada::Informacao, CaixaSemMotor}));
    QVERIFY(mensagens.mostradas.last().texto.startsWith(QStringLiteral("Erro ao abrir o Banco de Dados.")));
}

void TstIniciaBaseDados::pastaPrivadaVaziaMantemAAnterior() {
    QTemporaryDir pasta;
    AlteraPrivDir(pasta.path());
    // The empty path must be ignored; passing it on would lose the folder set just before.
    AlteraPrivDir(QString());
    QCOMPARE(TempDirSqlite(), pasta.path());
}

// The class with Q_OBJECT is declared in this .cpp, so its generated moc code has to be included
// below, after the class.
QTEST_MAIN(TstIniciaBaseDados)
#include "tst_inicia_base_dados.moc"
