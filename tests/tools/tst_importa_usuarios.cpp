// Users imported from CSV: the whole file is checked first and then added in one
// transaction, or nothing is.

#include "BaseTeste.h"
#include "Cadastros.h"
#include "data/ContagemTabelas.h"
#include "data/EsquemaVesk.h"
#include "Csv.h"
#include "data/RepositorioUsuarios.h"
#include "ImportaUsuarios.h"
#include "settings/Erro.h"

#include <QTemporaryDir>
#include <QtTest>

// Runs CSV text through the user importer against a fresh test database and compares either the
// stored users or the exact error lines. A row is written to a temporary file, read by
// LeUsuariosCsv and added by AdicionaUsuarios; ErroDaImportacao turns the outcome into one string,
// empty for success. PreparaBase must run before an import, since the expected duplicates, shifts
// and row counts depend on what it stores. The line splitter and the separator detection are also
// tested alone, without a database.
Q_DECLARE_METATYPE(LayoutVesk)

namespace {

// The name is fixed, so a second call in the same folder replaces the first file. The QFile closes
// when the function returns, which flushes the bytes before the caller reads the path.
QString GravaArquivo(const QTemporaryDir& pasta, const QByteArray& conteudo) {
    const QString caminho = pasta.filePath(QStringLiteral("usuarios.csv"));
    QFile arquivo(caminho);
    arquivo.open(QIODevice::WriteOnly);
    arquivo.write(conteudo);
    return caminho;
}

// The message of the error that importing the file raises; empty when it imports.
QString ErroDaImportacao(Conexao& conexao, const QString& caminho) {
    // Reading and adding share one try block, so a malformed line and a clash with the database
    // reach the tests in the same form. An exception that is not an Erro still escapes and fails
    // the test.
    try {
        AdicionaUsuarios(conexao, LeUsuariosCsv(caminho));
        return {};
    } catch (const Erro& e) {
        return MensagemDe(e);
    }
}

// Shifts 1 and 2, and user 50 "joana" already there.
void PreparaBase(Conexao& conexao, const LayoutVesk& layout = LayoutVesk::Atual()) {
    CriaTabelasVesk(conexao, layout);
    AdicionaTurnoComercial(conexao);
    AdicionaTurnoComercial(conexao);
    TUsuario joana = UsuarioPadrao();
    // Code, login and name each serve as a clash for some row of linhasRuins. This one user is
    // also the baseline of the counts: 1 after a refused import, 3 after two users are added.
    joana.Codigo = 50;
    joana.Login = QStringLiteral("joana");
    joana.Nome = QStringLiteral("Joana");
    AdicionaUsuario(conexao, joana);
}

}  // namespace

// Qt Test pairs each slot with the one of the same name ending in _data, runs that first and then
// calls the test once per row it added.
class TstImportaUsuarios : public QObject {
    Q_OBJECT

private slots:
    void divideLinha_data();
    void divideLinha();
    void aspasNaoFechadas();
    void arquivoBom_data() { AdicionaMotores(); }
    void arquivoBom();
    void linhasRuins_data();
    void linhasRuins();
    void turnoEmUsuariosSemTurno_data() { AdicionaMotores(); }
    void turnoEmUsuariosSemTurno();
};

void TstImportaUsuarios::divideLinha_data() {
    QTest::addColumn<QString>("linha");
    QTest::addColumn<QStringList>("campos");
    QTest::newRow("simples") << "1,ana,Ana" << QStringList{"1", "ana", "Ana"};
    // Blanks are trimmed only outside quotes; the row with quoted blanks below keeps them.
    QTest::newRow("espaços aparados") << " 1 , ana " << QStringList{"1", "ana"};
    QTest::newRow("vírgula entre aspas") << "1,\"Silva, Ana\",x" << QStringList{"1", "Silva, Ana", "x"};
    QTest::newRow("aspas dobradas") << "\"diz \"\"oi\"\"\",2" << QStringList{"diz \"oi\"", "2"};
    QTest::newRow("espaços entre aspas ficam") << "\" a \",b" << QStringList{" a ", "b"};
    // Two separators make three fields: a separator at the end of the line still opens an empty
    // last field.
    QTest::newRow("campos vazios") << ",," << QStringList{"", "", ""};
    QTest::newRow("apóstrofo") << "9,Joana D'Arc" << QStringList{"9", "Joana D'Arc"};
}

void TstImportaUsuarios::divideLinha() {
    QFETCH(QString, linha);
    QFETCH(QStringList, campos);
    QCOMPARE(DivideLinhaCsv(linha, QLatin1Char(',')), campos);
}

void TstImportaUsuarios::aspasNaoFechadas() {
    QVERIFY_THROWS_EXCEPTION(Erro, DivideLinhaCsv(QStringLiteral("1,\"Ana"), QLatin1Char(',')));
    // Text after a closing quote is refused too, rather than joined to the field: here the x after
    // "Ana".
    QVERIFY_THROWS_EXCEPTION(Erro, DivideLinhaCsv(QStringLiteral("1,\"Ana\"x,2"), QLatin1Char(',')));
    QCOMPARE(SeparadorCsv(QStringLiteral("codigo;nome")), QLatin1Char(';'));
    QCOMPARE(SeparadorCsv(QStringLiteral("codigo,nome")), QLatin1Char(','));
}

// A spreadsheet export: byte order mark, ';', CRLF, columns in another order, a blank
// line, accents and quotes in names.
void TstImportaUsuarios::arquivoBom() {
    BASE_TESTE(base);
    PreparaBase(base.conexao());
    QTemporaryDir pasta;
    // The blank line is skipped and the quoted ';' stays in the name. Columns are found by header
    // name whatever its case, as "Codigo" shows.
    const QString caminho = GravaArquivo(pasta,
        "\xEF\xBB\xBF" "nome;Codigo;login;tipo;categoria;ramal;contato;usuario;turno\r\n"
        "Jo\xC3\xA3o D'\xC3\x81vila;1;joao;4;3;201;sim;11;2\r\n"
        "\r\n"
        "\"Silva; Maria\";2;;1;;;n\xC3\xA3o;;\r\n");
    QCOMPARE(ErroDaImportacao(base.conexao(), caminho), QString());

    const std::vector<TUsuario> usuarios = RepositorioUsuarios(base.conexao()).LeTodos();
    // Two imported users and the existing 50, read back in order of code, so index 0 is code 1 and
    // index 1 is code 2.
    QCOMPARE(usuarios.size(), size_t(3));
    const TUsuario& joao = usuarios[0];
    QCOMPARE(joao.Codigo, 1);
    QCOMPARE(joao.Nome, QStringLiteral("João D'Ávila"));
    QCOMPARE(joao.Login, QStringLiteral("joao"));
    QCOMPARE(joao.Tipo, 4);
    QCOMPARE(joao.Categoria, 3);
    QCOMPARE(joao.Ramal, 201);
    QVERIFY(joao.Contato);
    QCOMPARE(joao.Usuario, 11);
    QCOMPARE(joao.Turno, std::optional<int>(2));
    const TUsuario& maria = usuarios[1];
    QCOMPARE(maria.Nome, QStringLiteral("Silva; Maria"));
    // Maria's row leaves login, category and shift blank: they become an empty text, 0 and no
    // shift at all, which is different from shift 0.
    QCOMPARE(maria.Login, QString());
    QCOMPARE(maria.Tipo, 1);
    QCOMPARE(maria.Categoria, 0);
    QVERIFY(!maria.Contato);
    QCOMPARE(maria.Turno, std::nullopt);
}

// Each row gives a file and the complete list of its errors. Rows that must pass are mixed in
// without an expected message, such as a correctly encoded U+FFFD among the invalid bytes, so a
// check that is too strict fails as well.
void TstImportaUsuarios::linhasRuins_data() {
    AdicionaColunaMotor();
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QStringList>("erros");
    const QByteArray cabecalho = "codigo,nome,login,tipo,categoria,turno\n";
    const QByteArray boas = "1,Ana,ana,4,3,1\n";
    for (MotorTeste m : Motores()) {
        LinhaMotor(m, "coluna desconhecida") << QByteArray("codigo,nome,senha\n1,Ana,x\n")
                                            << QStringList{"linha 1: coluna desconhecida \"senha\""};
        LinhaMotor(m, "falta o nome") << QByteArray("codigo,login\n1,ana\n") << QStringList{"linha 1: falta a coluna \"nome\""};
        LinhaMotor(m, "valores ruins") << cabecalho + boas + "x,Bia,bia,4,3,\n3,,c,9,6,\n4,Duda,d,4\n5,\"Eva,e,4,3,\n"
                                      << QStringList{"linha 3: código deve ser um número inteiro",
                                                     "linha 4: tipo deve ser um número inteiro de 0 a 4",
                                                     "linha 5: 4 campo(s), mas o cabeçalho tem 6",
                                                     "linha 6: aspas não fechadas"};
        LinhaMotor(m, "nome vazio e longo") << cabecalho + "2, ,b,4,3,\n3," + QByteArray(61, 'x') + ",c,4,3,\n"
                                           << QStringList{"linha 2: falta o nome", "linha 3: nome com mais de 60 caracteres"};
        // Found on the bytes of each line, with the column: decoded, they are U+FFFD.
        LinhaMotor(m, "bytes que não são UTF-8")
            << cabecalho + boas + "2,Jos\xE9,jose,4,3,\n3,Caio,c\xC3,4,3,\n4,\xEF\xBF\xBD,d,4,3,\n5,Eva\xED\xA0\x80,e,4,3,\n"
            << QStringList{"linha 3: a coluna nome não é texto UTF-8 válido", "linha 4: a coluna login não é texto UTF-8 válido",
                           "linha 6: a coluna nome não é texto UTF-8 válido"};
        LinhaMotor(m, "caracteres de controle e de direção")
            << cabecalho + "2,\"Ana\x07\",a,4,3,\n3,\"Bia\xE2\x80\xAE\",b,4,3,\n4,Caio\xE2\x81\xA9,c,4,3,\n"
                           "5,Duda,\xE2\x80\x8F" "d,4,3,\n6,\xD8\xB3\xD9\x84\xD9\x85\xD9\x89,e,4,3,\n"
            << QStringList{"linha 2: o nome tem um caractere de controle (U+0007)",
                           "linha 3: o nome tem um caractere que muda a direção do texto (U+202E)",
                           "linha 4: o nome tem um caractere que muda a direção do texto (U+2069)",
                           "linha 5: o login tem um caractere que muda a direção do texto (U+200F)"};
        LinhaMotor(m, "repetidos no arquivo e na base")
            << cabecalho + boas + "\n1,Bia,bia,4,3,\n50,Caio,caio,4,3,\n7,Duda,ANA,4,3,\n8,Eva,joana,4,3,9\n"
            << QStringList{"linha 4: o código 1 repetido (já na linha 2)", "linha 5: já existe usuário com o código 50",
                           "linha 6: o login \"ANA\" repetido (já na linha 2)",
                           "linha 7: já existe usuário com o login \"joana\"", "linha 7: o turno 9 não existe"};
        // The station finds a picked name by upper-casing both sides: only names none of
        // whose owners is offered in its list (types 0 and 3), or that differ once
        // upper-cased (a trailing blank), can be alike.
        LinhaMotor(m, "nomes que a estação confunde")
            << cabecalho + boas +
                   "2,Jos\xC3\xA9 Silva,js1,1,3,\n3,Jos\xC3\xA9 Silva,js2,2,3,\n4,ANA,ana2,4,3,\n5,JOANA,jo,3,3,\n"
                   "6,Caio,c1,3,3,\n7,CAIO,c2,0,3,\n8,\"Bia \",b1,4,3,\n9,Bia,b2,4,3,\n"
                   "10,jo\xC3\xA3o,j1,4,3,\n11,JO\xC3\x83O,j2,4,3,\n"
            << QStringList{"linha 4: a estação não distingue o nome \"José Silva\" do nome \"José Silva\" da linha 3",
                           "linha 5: a estação não distingue o nome \"ANA\" do nome \"Ana\" da linha 2",
                           "linha 6: a estação não distingue o nome \"JOANA\" do nome \"Joana\" do usuário 50",
                           "linha 12: a estação não distingue o nome \"JOÃO\" do nome \"joão\" da linha 11"};
    }
}

void TstImportaUsuarios::linhasRuins() {
    QFETCH(QByteArray, conteudo);
    QFETCH(QStringList, erros);
    BASE_TESTE(base);
    PreparaBase(base.conexao());
    QTemporaryDir pasta;
    const QString mensagem = ErroDaImportacao(base.conexao(), GravaArquivo(pasta, conteudo));
    for (const QString& erro : erros) QVERIFY2(mensagem.contains(erro), qPrintable(mensagem));
    // Each error sits on its own indented line, so the count proves that nothing beyond the
    // expected list was reported.
    QCOMPARE(mensagem.count(QStringLiteral("\n  linha ")), erros.size());
    // Only Joana remains, although several of the files also contain good rows.
    QCOMPARE(ContaLinhas(base.conexao(), "USUARIOS"), 1);
}

void TstImportaUsuarios::turnoEmUsuariosSemTurno() {
    BASE_TESTE(base);
    LayoutVesk layout;
    // Creates USUARIOS without the shift column, while the shifts themselves are still added by
    // PreparaBase.
    layout.usuariosComTurno = false;
    PreparaBase(base.conexao(), layout);
    QTemporaryDir pasta;
    const QString mensagem = ErroDaImportacao(base.conexao(), GravaArquivo(pasta, "codigo,nome,turno\n1,Ana,\n2,Bia,1\n"));
    QVERIFY2(mensagem.contains("linha 3: a tabela USUARIOS tem o layout antigo"), qPrintable(mensagem));
    // The same two codes now import, which also shows that the refused attempt left neither of
    // them behind.
    QCOMPARE(ErroDaImportacao(base.conexao(), GravaArquivo(pasta, "codigo,nome,turno\n1,Ana,\n2,Bia,\n")), QString());
    QCOMPARE(ContaLinhas(base.conexao(), "USUARIOS"), 3);
}

QTEST_GUILESS_MAIN(TstImportaUsuarios)
#include "tst_importa_usuarios.moc"
