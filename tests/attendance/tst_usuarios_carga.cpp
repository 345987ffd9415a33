// Loading the user directory from USUARIOS, on both back ends: every column mapping,
// the current user across a reload, and the failures.

#include "BaseTeste.h"
#include "Cadastros.h"
#include "data/EsquemaVesk.h"
#include "attendance/uTurnos.h"
#include "settings/Erro.h"
#include "attendance/uUsuario.h"
#include "store/Insercao.h"

#include <QtTest>

// Checks how rows of USUARIOS become the directory held in memory, and what is left of it when the
// load fails. Each test makes its own tables and loads the shifts, inserts rows, then calls
// carregaUsuarios and looks at the list and at the current user. The shifts have to come first,
// since a user's TURNO is kept only if that shift is loaded. Failures go through FalhaDe, which
// turns the exception into text, so a test can go on to examine the directory afterwards.
Q_DECLARE_METATYPE(Parametro)

namespace {

// The fixed start of a load failure. What follows comes from the engine and differs between the
// two, so the tests compare just this prefix.
const QString ErroCarga = QStringLiteral("Erro ao carregar tabela usuarios.\r\nErro: ");

// Tables of the given layout, shifts 0 and 1 loaded, an empty directory.
class CenarioUsuarios {
public:
    // Does not load the users: the tests insert their rows first and may load more than once.
    explicit CenarioUsuarios(MotorTeste motor, const LayoutVesk& layout = LayoutVesk::Atual()) : base(motor) {
        CriaTabelasVesk(base.conexao(), layout);
        // The shift is inserted only in a layout with this flag. CarregaTurnos runs either way.
        if (layout.pontoconfComTurno) AdicionaTurnoComercial(base.conexao());
        CarregaTurnos(base.banco(), escala);
    }

    // Lets the exception out, for FalhaDe to catch in the tests that expect one.
    void carregaUsuarios() { CarregaUsuarios(base.banco(), escala, usuarios); }

    // Columns and values pair up by position. A column left out stays NULL, which the tests of
    // null handling use.
    void insere(const QStringList& colunas, const Parametros& valores) {
        base.executa(ComandoInsert(QStringLiteral("USUARIOS"), colunas), valores);
    }
    void insere(int codigo, const QString& nome) {
        insere({QStringLiteral("CODIGO"), QStringLiteral("NOME")}, {ParamInteiro(codigo), ParamTexto(nome)});
    }

    // Declared first, so it is built before the shifts and the directory and destroyed after them.
    BaseTeste base;
    Escala escala;
    UsuariosEstacao usuarios;
};

// The extra argument is the layout. __VA_OPT__ writes the comma only when there is one, so
// CENARIO_USUARIOS(c) becomes c(motor) and CENARIO_USUARIOS(c, antigo) becomes c(motor, antigo).
// It also leaves motor declared in the test.
#define CENARIO_USUARIOS(nome, ...) \
    QFETCH(MotorTeste, motor);       \
    EXIGE_MOTOR(motor);              \
    CenarioUsuarios nome(motor __VA_OPT__(, ) __VA_ARGS__)

// An empty answer means the action did not fail, so a test that expects ErroCarga at the start
// fails on it as well.
QString FalhaDe(const std::function<void()>& acao) {
    try {
        acao();
    } catch (const Erro& e) {
        return MensagemDe(e);
    }
    return QString();
}

}  // namespace

class TstUsuariosCarga : public QObject {
    Q_OBJECT

private slots:
    void mapeamentos_data();
    void mapeamentos();
    void todasAsColunas_data() { AdicionaMotores(); }
    void todasAsColunas();
    void tabelaVazia_data() { AdicionaMotores(); }
    void tabelaVazia();
    void ordemDaTabelaECodigoRepetido_data() { AdicionaMotores(); }
    void ordemDaTabelaECodigoRepetido();
    void usuarioAtualSegueARecarga_data() { AdicionaMotores(); }
    void usuarioAtualSegueARecarga();
    void colunaFaltandoParaNaPrimeiraLinha_data() { AdicionaMotores(); }
    void colunaFaltandoParaNaPrimeiraLinha();
    void tabelaFaltandoDeixaDiretorioVazio_data() { AdicionaMotores(); }
    void tabelaFaltandoDeixaDiretorioVazio();
    void falhaNaQuintaLinha_data() { AdicionaMotores(); }
    void falhaNaQuintaLinha();
};

// Each row stores one value in one column and names the field to read back as an integer, so a
// single test body serves them all.
void TstUsuariosCarga::mapeamentos_data() {
    AdicionaColunaMotor();
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<Parametro>("valor");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<int>("esperado");

    struct Caso {
        const char* nome;
        const char* coluna;
        Parametro valor;
        const char* campo;
        int esperado;
    };
    // Categories 6 and -1 fall back to 0, and so do types 0 and 7. RAMAL keeps 16 signed bits:
    // 70000 becomes 70000 - 65536 = 4464 and 40000 becomes -25536. Shift 9 is not among those
    // loaded, so it gives 0.
    const Caso casos[] = {
        {"categoria 0", "CATEGORIA", ParamInteiro(0), "Categoria", 0},
        {"categoria 5", "CATEGORIA", ParamInteiro(5), "Categoria", 5},
        {"categoria 6", "CATEGORIA", ParamInteiro(6), "Categoria", 0},
        {"categoria -1", "CATEGORIA", ParamInteiro(-1), "Categoria", 0},
        {"categoria nula", "CATEGORIA", ParamNulo(TipoCampo::Inteiro), "Categoria", 0},
        {"tipo 1", "TIPO", ParamInteiro(1), "Tipo", 1},
        {"tipo 4", "TIPO", ParamInteiro(4), "Tipo", 4},
        {"tipo 0", "TIPO", ParamInteiro(0), "Tipo", 0},
        {"tipo 7", "TIPO", ParamInteiro(7), "Tipo", 0},
        {"tipo nulo", "TIPO", ParamNulo(TipoCampo::Inteiro), "Tipo", 0},
        {"ramal 4321", "RAMAL", ParamInteiro(4321), "Ramal", 4321},
        {"ramal 70000 guarda 16 bits", "RAMAL", ParamInteiro(70000), "Ramal", 70000 & 0xFFFF},
        {"ramal 40000 fica negativo", "RAMAL", ParamInteiro(40000), "Ramal", 40000 - 65536},
        {"turno 1 existe", "TURNO", ParamInteiro(1), "Turno", 1},
        {"turno 0 é o padrão", "TURNO", ParamInteiro(0), "Turno", 0},
        {"turno 9 sem horário", "TURNO", ParamInteiro(9), "Turno", 0},
        {"turno negativo", "TURNO", ParamInteiro(-2), "Turno", 0},
        {"turno nulo", "TURNO", ParamNulo(TipoCampo::Inteiro), "Turno", 0},
        {"código nulo", "CODIGO", ParamNulo(TipoCampo::Inteiro), "Codigo", 0},
        {"contato", "CONTATO", ParamLogico(true), "Contato", 1},
        {"contato nulo", "CONTATO", ParamNulo(TipoCampo::Logico), "Contato", 0},
        {"usuário", "USUARIO", ParamInteiro(321), "Usuario", 321},
    };
    for (MotorTeste motor : Motores())
        for (const Caso& caso : casos)
            LinhaMotor(motor, QString::fromUtf8(caso.nome))
                << QString::fromLatin1(caso.coluna) << caso.valor
                << QString::fromLatin1(caso.campo) << caso.esperado;
}

void TstUsuariosCarga::mapeamentos() {
    CENARIO_USUARIOS(c);
    QFETCH(QString, coluna);
    QFETCH(Parametro, valor);
    // An INSERT cannot name CODIGO twice, so when it is the column under test it goes in alone.
    // Otherwise the row gets code 1.
    if (coluna == QLatin1String("CODIGO")) c.insere({coluna}, {valor});
    else c.insere({QStringLiteral("CODIGO"), coluna}, {ParamInteiro(1), valor});
    c.carregaUsuarios();
    QCOMPARE(c.usuarios.lista->Count(), 1);
    const TUsuario& u = *c.usuarios.lista->Item(0);
    // Brings every field to an integer: Contato becomes 0 or 1, and a shift without a value shows
    // as -1, so it cannot pass for shift 0.
    const QHash<QString, int> campos = {{"Categoria", u.Categoria}, {"Tipo", u.Tipo},       {"Ramal", u.Ramal},
                                        {"Turno", u.Turno.value_or(-1)},       {"Codigo", u.Codigo},   {"Contato", u.Contato},
                                        {"Usuario", u.Usuario}};
    QFETCH(QString, campo);
    QTEST(campos.value(campo), "esperado");
}

void TstUsuariosCarga::todasAsColunas() {
    CENARIO_USUARIOS(c);
    // No field keeps zero, false or empty text, so a column that is not loaded cannot match by
    // chance.
    TUsuario novo;
    novo.Codigo = 42;
    novo.Login = QStringLiteral("jmaria");
    novo.SenhaCry = QStringLiteral("x9Zq");
    novo.Nome = QStringLiteral("JOSÉ MARIA");
    novo.Categoria = 3;
    novo.Tipo = 2;
    novo.Ramal = 215;
    novo.Contato = true;
    novo.Usuario = 8;
    // Has to be a loaded shift: another number would come back as 0.
    novo.Turno = 1;
    AdicionaUsuario(c.base.conexao(), novo);
    c.insere({QStringLiteral("CODIGO")}, {ParamInteiro(43)});  // every other column NULL
    c.carregaUsuarios();
    QCOMPARE(c.usuarios.lista->Count(), 2);
    const TUsuario& u = *c.usuarios.lista->Item(0);
    QCOMPARE(u.Codigo, 42);
    QCOMPARE(u.Login, QStringLiteral("jmaria"));
    QCOMPARE(u.SenhaCry, QStringLiteral("x9Zq"));
    QCOMPARE(u.Nome, QStringLiteral("JOSÉ MARIA"));
    QCOMPARE(u.Categoria, 3);
    QCOMPARE(u.Tipo, 2);
    QCOMPARE(u.Ramal, 215);
    QVERIFY(u.Contato);
    QCOMPARE(u.Usuario, 8);
    QCOMPARE(u.Turno, std::optional<int>(1));
    // The row with nothing but its code: NULL texts load as empty and a NULL category as 0, with
    // no failure.
    const TUsuario& nulo = *c.usuarios.lista->Item(1);
    QCOMPARE(nulo.Nome, QString());
    QCOMPARE(nulo.Login, QString());
    QCOMPARE(nulo.Categoria, 0);
    // Stored in capitals and sought in small letters, É included. The pointer must be the list's
    // own item, not a copy.
    QCOMPARE(c.usuarios.lista->LocalizaNome(QStringLiteral("josé maria")), &u);
}

void TstUsuariosCarga::tabelaVazia() {
    CENARIO_USUARIOS(c);
    c.carregaUsuarios();
    // The list exists after loading an empty table, so lookups can be made on it and answer
    // nullptr.
    QVERIFY(c.usuarios.lista);
    QCOMPARE(c.usuarios.lista->Count(), 0);
    QCOMPARE(c.usuarios.atual, nullptr);
    QCOMPARE(c.usuarios.lista->LocalizaCodigo(-1), nullptr);
    QCOMPARE(c.usuarios.lista->LocalizaNome(QString()), nullptr);
}

void TstUsuariosCarga::ordemDaTabelaECodigoRepetido() {
    CENARIO_USUARIOS(c);
    // Code 7 comes twice with another code between, which tells the order of the table from an
    // order by code.
    for (const auto& [codigo, nome] : {std::pair{7, "PRIMEIRO"}, {3, "OUTRO"}, {7, "SEGUNDO"}})
        c.insere(codigo, QLatin1String(nome));
    c.carregaUsuarios();
    QCOMPARE(c.usuarios.lista->Count(), 3);
    // Both rows are kept, and a search by code stops at the first. The second is reached here by
    // its position.
    QCOMPARE(c.usuarios.lista->LocalizaCodigo(7)->Nome, QStringLiteral("PRIMEIRO"));
    QCOMPARE(c.usuarios.lista->Item(2)->Nome, QStringLiteral("SEGUNDO"));
}

void TstUsuariosCarga::usuarioAtualSegueARecarga() {
    CENARIO_USUARIOS(c);
    c.insere(5, QStringLiteral("ANA"));
    c.insere(6, QStringLiteral("BIA"));
    c.carregaUsuarios();
    c.usuarios.atual = c.usuarios.lista->LocalizaCodigo(6);
    // Kept for the address alone: the reload replaces the list, so this pointer must not be read
    // afterwards.
    const TUsuario* antigo = c.usuarios.atual;
    c.base.executa(QStringLiteral("UPDATE USUARIOS SET NOME = $1 WHERE CODIGO = $2"), {ParamTexto(QStringLiteral("BEATRIZ")), ParamInteiro(6)});
    c.carregaUsuarios();
    // The reload has to find code 6 again in the new list. The new name shows that atual points to
    // the fresh item and not to the earlier one.
    QVERIFY(c.usuarios.atual && c.usuarios.atual != antigo);
    QCOMPARE(c.usuarios.atual->Nome, QStringLiteral("BEATRIZ"));
    // With its code gone from the table, the current user becomes null instead of pointing into
    // the replaced list.
    c.base.executa(QStringLiteral("DELETE FROM USUARIOS WHERE CODIGO = 6"));
    c.carregaUsuarios();
    QCOMPARE(c.usuarios.atual, nullptr);
    QCOMPARE(c.usuarios.lista->Count(), 1);
}

// An older USUARIOS without TURNO stops the load at its first row.
void TstUsuariosCarga::colunaFaltandoParaNaPrimeiraLinha() {
    LayoutVesk antigo;
    antigo.usuariosComTurno = false;
    CENARIO_USUARIOS(c, antigo);
    // One row is enough to make the load fail, and it must not reach the directory itself: hence
    // the count of 0 below.
    c.insere(5, QStringLiteral("ANA"));
    const QString falha = FalhaDe([&c] { c.carregaUsuarios(); });
    // The engine names the column: PostgreSQL in lower case.
    QVERIFY2(falha.startsWith(ErroCarga) && falha.contains(QLatin1String("TURNO"), Qt::CaseInsensitive), qPrintable(falha));
    QCOMPARE(c.usuarios.lista->Count(), 0);
}

void TstUsuariosCarga::tabelaFaltandoDeixaDiretorioVazio() {
    CENARIO_USUARIOS(c);
    c.insere(5, QStringLiteral("ANA"));
    c.carregaUsuarios();
    // A filled list and a current user, so that the failed load has something to clear.
    c.usuarios.atual = c.usuarios.lista->Item(0);
    c.base.executa(QStringLiteral("DROP TABLE USUARIOS"));
    QVERIFY(FalhaDe([&c] { c.carregaUsuarios(); }).startsWith(ErroCarga));
    QCOMPARE(c.usuarios.lista->Count(), 0);  // the previous directory was replaced all the same
    // The current user belonged to the list just replaced, so it has to go with it.
    QCOMPARE(c.usuarios.atual, nullptr);
}

// The fifth row's code does not convert (SQLite keeps a text in an integer column as it
// is; on PostgreSQL the column is text, as another program may declare it).
void TstUsuariosCarga::falhaNaQuintaLinha() {
    CENARIO_USUARIOS(c);
    if (motor == MotorTeste::PostgreSQL) c.base.executa(QStringLiteral("ALTER TABLE USUARIOS ALTER COLUMN CODIGO TYPE TEXT"));
    const QStringList codigo{QStringLiteral("CODIGO")};
    // The codes are sent as text on both engines. SQLite turns 1 to 4 into integers in an integer
    // column, so these rows load normally.
    for (int numero = 1; numero <= 4; ++numero) c.insere(codigo, {ParamTexto(QString::number(numero))});
    c.insere(codigo, {ParamTexto(QStringLiteral("abc"))});
    // A good row after the bad one: had the load skipped abc and gone on, the count would be 5.
    c.insere(codigo, {ParamTexto(QStringLiteral("6"))});
    QVERIFY(FalhaDe([&c] { c.carregaUsuarios(); }).startsWith(ErroCarga));
    // The rows read before the failure stay in the directory, so an error does not mean an empty
    // list.
    QCOMPARE(c.usuarios.lista->Count(), 4);
    QCOMPARE(c.usuarios.lista->Item(3)->Codigo, 4);
}

QTEST_GUILESS_MAIN(TstUsuariosCarga)
#include "tst_usuarios_carga.moc"
