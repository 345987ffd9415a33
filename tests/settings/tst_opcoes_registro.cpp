// The station's options in the settings file: defaults, kinds, damaged files, saving; and
// their import, once, from the registry file of earlier releases.

#include "FalhaDe.h"
#include "attendance/ImportaRegistro.h"
#include "attendance/PontoOpcoes.h"
#include "settings/uUtil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Section header that starts a file the options are saved to. Expected contents are built by
// adding "Name=value" lines to it, so it ends in a line break.
const QByteArray Geral = "[General]\n";
// Signature, blank line and key header of a registry export. In the file the key has single
// backslashes; the doubled ones are C++ escapes. Value lines can be appended directly.
const QByteArray Cabecalho = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tolvan\\Vozer]\n";
// Fixed start of a read failure. ErrosDeLeitura uses it to tell read failures from other messages,
// so the "\r\n" has to match to the byte.
const QString ErroLeitura = QStringLiteral("Erro ao ler parametro.\r\nErro: ");
const QString ErroGravacao = QStringLiteral("Erro ao salvar parametro.\r\nErro: ");

// The six options as text, in load order ("true"/"false" for the flags).
QStringList Opcoes(const TPontoOpcoes& opcoes) {
    // The order comes from OpcoesEstacao, as in NomesDasOpcoes and Padroes, so the three lists can
    // be compared and indexed position by position.
    QStringList textos;
    for (const OpcaoEstacao& opcao : OpcoesEstacao) textos << TextoDaOpcao(opcoes, opcao);
    return textos;
}

QStringList NomesDasOpcoes() {
    QStringList nomes;
    for (const OpcaoEstacao& opcao : OpcoesEstacao) nomes << QString::fromLatin1(opcao.nome);
    return nomes;
}

// Asks each option for its default at the time of the call. The one for BaseDados is a path below
// the data folder, so call this only after initTestCase has set XDG_DATA_HOME.
QStringList Padroes() {
    QStringList padroes;
    for (const OpcaoEstacao& opcao : OpcoesEstacao) padroes << opcao.padrao();
    return padroes;
}

// The defaults, with the named option's value in its place.
QStringList PadroesCom(const QString& nome, const QString& valor) {
    QStringList opcoes = Padroes();
    // The name must be in the table: indexOf gives -1 for an unknown one, which is no valid index.
    // PadroesCom("TempoAviso", "9") replaces position 5, the last one.
    opcoes[NomesDasOpcoes().indexOf(nome)] = valor;
    return opcoes;
}

// The text as a file saved in UTF-16LE with its byte-order mark.
QByteArray EmUtf16(const QString& texto) {
    QByteArray bytes("\xff\xfe");
    // Low byte first: 'A' (U+0041) becomes 41 00. Appending char by char keeps the zero bytes,
    // which a C string would end at.
    for (QChar c : texto) bytes.append(static_cast<char>(c.unicode() & 0xff)).append(static_cast<char>(c.unicode() >> 8));
    return bytes;
}

// The text as the byte list of a hex(1) or hex(2) value, low byte first: "7" gives "37,00". No
// terminator is added; rows that need one append ",00,00" themselves.
QByteArray Utf16Hex(const QString& texto) {
    QStringList bytes;
    for (QChar c : texto)
        bytes << QString::asprintf("%02x,%02x", c.unicode() & 0xff, c.unicode() >> 8);
    return bytes.join(',').toLatin1();
}

// Opening with WriteOnly empties the file first, so a second call replaces the contents. The file
// is closed on return, so the bytes are there for the next read. A failed QVERIFY leaves only this
// helper: the test is marked as failed but the caller goes on.
void Escreve(const QString& caminho, const QByteArray& conteudo) {
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

// A missing file and an empty one both give an empty array; where the difference matters, the test
// also asks QFile::exists.
QByteArray Conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Each test writes a settings file, a registry file or neither into a fresh folder, loads the
// options through Carrega and compares them as lists of text. Environment variables tell the
// tested code where both files are, so init must set them before anything is loaded. Answers of
// loads and saves pile up in falhas until CarregaDeNovo or init clears it, and a test that expects
// silence checks that it is empty. Tests of a single value call the LeParametro and SalvaParametro
// functions directly and leave opcoes alone.
class TstOpcoesRegistro : public QObject {
    Q_OBJECT

    QTemporaryDir pastaDeDados;  // for the whole run: the _data tables read the default folder
    // Replaced in init; the assignment destroys the previous folder along with its files, so no
    // test sees what another one wrote.
    std::unique_ptr<QTemporaryDir> pasta;
    TPontoOpcoes opcoes;  // the station's, as loaded
    QStringList falhas;  // what the loads and saves answered, in order
    QString arquivo;  // the settings file
    QString antigo;   // the registry file of earlier releases

    // The "::" is needed: inside the class this name hides the helper with the path argument.
    // Tests that write the registry file call "::Escreve(antigo, ...)" for the same reason.
    void Escreve(const QByteArray& conteudo) { ::Escreve(arquivo, conteudo); }
    QByteArray Conteudo() const { return ::Conteudo(arquivo); }
    // The names of the values whose read errors were answered, in order.
    QStringList ErrosDeLeitura() const {
        QStringList nomes;
        for (const QString& falha : falhas) {
            // Another kind of message comes back as the only entry, so the failed comparison shows
            // its text instead of hiding it.
            if (!falha.startsWith(ErroLeitura)) return {"inesperada: " + falha};
            // The name is searched with its quotes: without them a message about 'TempoAviso'
            // would also count as one about Aviso. A read error that names none of the six options
            // adds nothing here.
            for (const QString& nome : NomesDasOpcoes())
                if (falha.contains("'" + nome + "'")) nomes << nome;
        }
        return nomes;
    }
    // Appends, so a Salva after a failed load leaves both sets of messages in the list, in order.
    void Carrega() { falhas += CarregaOpcoes(opcoes); }
    void Salva() { falhas += SalvaOpcoesRegistro(opcoes); }
    // The next start, with nothing loaded yet and no failure answered.
    void CarregaDeNovo() {
        // Both resets come before the load: an old message would look like a new one, and an old
        // option value could pass for one read from the file.
        falhas.clear();
        opcoes = TPontoOpcoes();
        Carrega();
    }

private slots:
    // Runs once, before the first table function. Those call Padroes and BaseDadosPadrao, so with
    // a later change of the variable the expected paths would differ from the loaded ones.
    void initTestCase() { qputenv("XDG_DATA_HOME", pastaDeDados.path().toUtf8()); }

    // Runs before each row of each test, but a table function runs ahead of its rows, so tables
    // must not use pasta, arquivo or antigo. Neither file is created here; a test that needs one
    // writes it.
    void init() {
        pasta = std::make_unique<QTemporaryDir>();
        arquivo = pasta->filePath("Vozer.conf");
        antigo = pasta->filePath("Vozer.reg");
        // Set again every time because some tests point this variable to another path or remove
        // it.
        qputenv("VOZER_CONFIGURACOES", arquivo.toUtf8());
        qputenv("VOZER_REGISTRO", antigo.toUtf8());
        opcoes = TPontoOpcoes();
        falhas.clear();
    }

    void semValoresTodosOsPadroesSemMensagem_data() {
        QTest::addColumn<bool>("existe");
        QTest::addColumn<QByteArray>("conteudo");
        // This row and the next have the same empty contents; only the first column separates a
        // missing file from an empty one.
        QTest::newRow("sem arquivo") << false << QByteArray();
        QTest::newRow("arquivo vazio") << true << QByteArray();
        // The Aviso=0 stands in a foreign group, so the option has to stay at its default, "true".
        QTest::newRow("só outro grupo") << true << QByteArray("[Outro]\nAviso=0\n");
        QTest::newRow("grupo sem valores") << true << Geral;
    }
    void semValoresTodosOsPadroesSemMensagem() {
        QFETCH(bool, existe);
        QFETCH(QByteArray, conteudo);
        if (existe) Escreve(conteudo);
        Carrega();
        QCOMPARE(Opcoes(opcoes), Padroes());
        // Padroes and the loader draw on the same table, so comparing them would not notice a
        // changed default. The names, their order and the values are therefore also spelled out
        // here.
        QCOMPARE(NomesDasOpcoes(), QStringList({"BaseDados", "ServidorDB", "Aviso", "Resumo", "IniciaMes", "TempoAviso"}));
        QCOMPARE(Padroes(), QStringList({BaseDadosPadrao(), "127.0.0.1", "true", "true", "1", "2"}));
        QCOMPARE(BaseDadosPadrao(), pastaDeDados.filePath("Tolvan/VESK/Dados"));
        QCOMPARE(falhas.size(), 0);
        QCOMPARE(QFile::exists(arquivo), existe);  // reading creates nothing
        QCOMPARE(Conteudo(), conteudo);
    }

    // The last column says whether a read error is expected; the option then keeps its default.
    // Flags are on for numbers above zero, so 5 and 1 give "true", 0 and -1 give "false".
    void umValor_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<bool>("erro");
        QTest::newRow("Aviso 5 ligado") << "Aviso" << QByteArray("5") << "true" << false;
        QTest::newRow("Aviso 1 ligado") << "Aviso" << QByteArray("1") << "true" << false;
        QTest::newRow("Aviso 0 desligado") << "Aviso" << QByteArray("0") << "false" << false;
        QTest::newRow("Aviso -1 desligado") << "Aviso" << QByteArray("-1") << "false" << false;
        QTest::newRow("Aviso texto: erro, padrão") << "Aviso" << QByteArray("sim") << "true" << true;
        QTest::newRow("Aviso vazio: erro, padrão") << "Aviso" << QByteArray("") << "true" << true;
        QTest::newRow("Aviso fracionário: erro, padrão") << "Aviso" << QByteArray("0.5") << "true" << true;
        // A comma outside quotes turns the value into a list, which fits neither a number nor a
        // text. The quoted path with a comma further down stays a single text.
        QTest::newRow("Resumo lista: erro, padrão") << "Resumo" << QByteArray("0, 1") << "true" << true;
        QTest::newRow("TempoAviso lista: erro, padrão") << "TempoAviso" << QByteArray("5, 6") << "2" << true;
        QTest::newRow("TempoAviso binário: erro, padrão") << "TempoAviso" << QByteArray("@ByteArray(5)") << "2" << true;
        // Text options are not checked for being numeric when loaded, though this one has "2" as
        // its default.
        QTest::newRow("TempoAviso abc aceito") << "TempoAviso" << QByteArray("abc") << "abc" << false;
        QTest::newRow("IniciaMes 15") << "IniciaMes" << QByteArray("15") << "15" << false;
        // Empty is a value of its own for a text and does not bring back the default, unlike the
        // empty Aviso above, which is an error.
        QTest::newRow("BaseDados vazio fica vazio") << "BaseDados" << QByteArray("") << "" << false;
        // In the file this is "C:\\Dados \"novos\"" with its outer quotes; reading removes one
        // level of escapes.
        QTest::newRow("BaseDados com escapes") << "BaseDados" << QByteArray("\"C:\\\\Dados \\\"novos\\\"\"")
                                               << "C:\\Dados \"novos\"" << false;
        QTest::newRow("BaseDados acentuado") << "BaseDados" << QByteArray("/home/joão/Dados") << "/home/joão/Dados" << false;
        QTest::newRow("BaseDados com vírgula entre aspas") << "BaseDados" << QByteArray("\"/home/ana/Dados, 2026\"")
                                                           << "/home/ana/Dados, 2026" << false;
        // Names in the settings file are case-sensitive, so this line is ignored without a
        // message. The registry import, in contrast, accepts names in any case.
        QTest::newRow("BaseDados em outra caixa é outro valor") << "basedados" << QByteArray("/d") << BaseDadosPadrao()
                                                                << false;
    }
    void umValor() {
        QFETCH(QString, nome);
        QFETCH(QByteArray, dados);
        QFETCH(QString, esperado);
        QFETCH(bool, erro);
        Escreve(Geral + nome.toUtf8() + "=" + dados + "\n");
        Carrega();

        const qsizetype indice = NomesDasOpcoes().indexOf(nome);
        // The row with "basedados" names no option (index -1). It is checked through BaseDados,
        // which must still have its default.
        const QString campo = indice >= 0 ? nome : QStringLiteral("BaseDados");
        QCOMPARE(Opcoes(opcoes), PadroesCom(campo, esperado));
        QCOMPARE(ErrosDeLeitura(), erro ? QStringList{campo} : QStringList());
    }

    void mensagemDeTipoErrado() {
        // The file has TempoAviso before Resumo, but the messages below come in load order: Aviso,
        // Resumo, TempoAviso.
        Escreve(Geral + "Aviso=sim\nTempoAviso=5, 6\nResumo=@ByteArray(1)\n");
        Carrega();
        QCOMPARE(falhas,
                 QStringList({ErroLeitura + "Tipo de dado inválido para 'Aviso': esperado número inteiro, encontrado texto",
                              ErroLeitura + "Tipo de dado inválido para 'Resumo': esperado número inteiro, encontrado dado binário",
                              ErroLeitura + "Tipo de dado inválido para 'TempoAviso': esperado texto, encontrado lista de textos"}));
    }

    void leitorFalhoNaoMexeNaSaida() {
        Escreve(Geral + "Texto=x\nNumero=3\nLista=a, b\n");
        // Start values that neither the file nor the defaults contain, so a failing reader that
        // wrote to its output would be noticed for the text and the number.
        QString texto = "antes";
        int numero = 42;
        bool logico = true;
        const QString textoDaLista = FalhaDe([&] { LeParametroTexto("Lista", texto); });
        QVERIFY(!LeParametroTexto("Ausente", texto));  // missing values are no failure
        const QString inteiroDoTexto = FalhaDe([&] { LeParametroInteiro("Texto", numero); });
        const QString inteiroDaLista = FalhaDe([&] { LeParametroInteiro("Lista", numero); });
        const QString logicoDoTexto = FalhaDe([&] { LeParametroLogico("Texto", logico); });
        QVERIFY(!LeParametroLogico("Ausente", logico));
        QCOMPARE(texto, "antes");
        QCOMPARE(numero, 42);
        QCOMPARE(logico, true);
        // These three are checked by their prefix only; the fourth failure, a list read as a
        // number, is compared in full below.
        for (const QString& falha : {textoDaLista, inteiroDoTexto, logicoDoTexto})
            QVERIFY2(falha.startsWith(ErroLeitura), qPrintable(falha));
        QCOMPARE(inteiroDaLista,
                 ErroLeitura + "Tipo de dado inválido para 'Lista': esperado número inteiro, encontrado lista de textos");
        // The same variables now take a good value, which shows that the earlier failures left the
        // readers usable.
        QVERIFY(LeParametroInteiro("Numero", numero));
        QCOMPARE(numero, 3);
        QVERIFY(LeParametroTexto("Numero", texto));  // in the file a number is also a text
        QCOMPARE(texto, "3");
        QCOMPARE(LogicoParaInteiro(true), 1);
        QCOMPARE(LogicoParaInteiro(false), 0);
    }

    void salvaECarregaDeVolta() {
        // Backslash, quotes, comma and an accented letter in one value: each needs care in the
        // file format. TempoAviso below starts with "@", which also introduces typed values such
        // as @ByteArray(5).
        opcoes.BaseDados = "/dados\\com \"aspas\", vírgula";
        opcoes.ServidorDB = "10.0.0.5";
        opcoes.Aviso = false;
        opcoes.Resumo = true;
        opcoes.IniciaMes = "15";
        opcoes.TempoAviso = "@abc";
        const QStringList salvas = Opcoes(opcoes);
        Salva();
        // Names are written in alphabetical order, not load order, and flags as 0 or 1. The comma
        // makes the quotes necessary, the accented letter is stored as the UTF-8 bytes c3 ad, and
        // the leading "@" is doubled so that it reads back as text.
        QCOMPARE(Conteudo(), Geral +
                                 "Aviso=0\n"
                                 "BaseDados=\"/dados\\\\com \\\"aspas\\\", v\xc3\xadrgula\"\n"
                                 "IniciaMes=15\n"
                                 "Resumo=1\n"
                                 "ServidorDB=10.0.0.5\n"
                                 "TempoAviso=@@abc\n");
        QCOMPARE(falhas.size(), 0);
        // As another process reads it: the file alone.
        QTemporaryDir outra;
        const QString copia = outra.filePath("Vozer.conf");
        QVERIFY(QFile::copy(arquivo, copia));
        qputenv("VOZER_CONFIGURACOES", copia.toUtf8());
        CarregaDeNovo();
        QCOMPARE(Opcoes(opcoes), salvas);
        QCOMPARE(falhas.size(), 0);
    }

    void textoComQuebraDeLinhaVoltaIgual() {
        SalvaParametroTexto("BaseDados", "linha 1\r\nlinha 2");
        // The line break is stored as the four characters \r\n, so the value stays on one line of
        // the file. Written raw, its second half would be taken as a line of its own.
        QCOMPARE(Conteudo(), Geral + "BaseDados=linha 1\\r\\nlinha 2\n");
        QString lido;
        QVERIFY(LeParametroTexto("BaseDados", lido));
        QCOMPARE(lido, "linha 1\r\nlinha 2");
        QCOMPARE(falhas.size(), 0);
    }

    // The folder of the file is a regular file: nothing can be written there, whoever runs.
    void salvarSemPoderGravarMostraSeisErrosEmOrdem() {
        QFile bloqueio(pasta->filePath("arquivo"));
        QVERIFY(bloqueio.open(QIODevice::WriteOnly));
        bloqueio.close();
        // A path below a regular file: the folder it asks for cannot be created.
        const QString caminho = pasta->filePath("arquivo/Vozer.conf");
        qputenv("VOZER_CONFIGURACOES", caminho.toUtf8());
        Carrega();
        // Nothing can be read from that path, so these are the defaults. They are kept to show
        // that a failed save does not alter the options in memory.
        const QStringList carregadas = Opcoes(opcoes);

        Salva();
        QStringList esperadas;
        // One message per option, in load order: a failure on the first value does not stop the
        // attempts on the others.
        for (const QString& nome : NomesDasOpcoes())
            esperadas << ErroGravacao + QStringLiteral("O valor '%1' não foi gravado em \"%2\": \"%3\" não é uma pasta.")
                                            .arg(nome, caminho, pasta->filePath("arquivo"));
        QCOMPARE(falhas, esperadas);
        QCOMPARE(Opcoes(opcoes), carregadas);
        CarregaDeNovo();  // nothing unwritten is read back
        QCOMPARE(Opcoes(opcoes), Padroes());
        QCOMPARE(falhas.size(), 0);
    }

    void salvarSubstituiValorDeOutroTipo() {
        Escreve(Geral + "Aviso=sim\nTempoAviso=5, 6\n");
        Carrega();
        QCOMPARE(ErrosDeLeitura(), QStringList({"Aviso", "TempoAviso"}));
        // The failed reads left the defaults in opcoes, and the save writes those over the
        // unusable values. That is why the next load is silent.
        Salva();
        CarregaDeNovo();
        QCOMPARE(falhas.size(), 0);
        QCOMPARE(Opcoes(opcoes), Padroes());
        // The leading line break ties the match to the start of a line; "Aviso=1" alone could also
        // be found inside a TempoAviso line.
        QVERIFY(Conteudo().contains("\nAviso=1\n"));
        QVERIFY(Conteudo().contains("\nTempoAviso=2\n"));
    }

    // Damaged files: what can be read is read, and the next save writes a clean file.
    void arquivoDanificado_data() {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QStringList>("esperados");
        // The three values differ from their defaults, so lidos can only be met if they were
        // really read. Its other three entries are the defaults "true", "1" and "2".
        const QByteArray bons = "BaseDados=/d\nServidorDB=s\nAviso=0\n";
        const QStringList lidos = {"/d", "s", "false", "true", "1", "2"};

        // The quote is never closed, yet the 9 is kept. The registry import treats the same damage
        // as an error and uses the default.
        QTest::newRow("texto truncado no fim") << Geral + bons + "IniciaMes=\"9"
                                               << QStringList{"/d", "s", "false", "true", "9", "2"};
        // The zero byte is added as a char of its own, since a zero inside the literal would end
        // the array there.
        QTest::newRow("linha de lixo binário")
            << Geral + "BaseDados=/d\n\x01\xff\xfe" + '\0' + "\x80lixo\x7f\nServidorDB=s\nAviso=0\n" << lidos;
        // Without "=" the line sets nothing, so Resumo stays "true" in spite of the 0.
        QTest::newRow("linha sem sinal de igual") << Geral + bons + "Resumo 0\n" << lidos;
        QTest::newRow("grupo truncado") << "[General\n" + bons << lidos;
        // Values ahead of any group header count as part of [General].
        QTest::newRow("sem grupo") << bons << lidos;
        QTest::newRow("linhas CRLF e BOM")
            << QByteArray("\xef\xbb\xbf[General]\r\nBaseDados=/d\r\nServidorDB=s\r\nAviso=0\r\n") << lidos;
        QTest::newRow("nulos no meio do arquivo") << Geral + QByteArray(3, '\0') + "\n" + bons << lidos;
        QTest::newRow("só lixo") << QByteArray(3000, '\xa7') << Padroes();
    }
    void arquivoDanificado() {
        QFETCH(QByteArray, conteudo);
        QFETCH(QStringList, esperados);
        Escreve(conteudo);
        Carrega();
        QCOMPARE(Opcoes(opcoes), esperados);
        // Damage to lines is passed over without a message; only a value of the wrong kind is
        // answered with one.
        QCOMPARE(falhas.size(), 0);

        // Saving a file read in part must give one that loads with the same options, without
        // errors, and starts with the proper group header.
        Salva();
        QCOMPARE(falhas.size(), 0);
        CarregaDeNovo();
        QCOMPARE(falhas.size(), 0);
        QCOMPARE(Opcoes(opcoes), esperados);
        QVERIFY(Conteudo().startsWith(Geral));
    }

    void gravarMantemOsOutrosValoresEGrupos() {
        Escreve("[General]\n"
                "Extra=1\n"
                "BaseDados=/velha\n"
                "\n"
                "[Outro]\n"
                "Lista=a, b\n");
        // Extra is not one of the station's options and [Outro] is a foreign group; both have to
        // survive. The new Resumo is put in its alphabetical place after Extra.
        SalvaParametroTexto("BaseDados", "/nova");
        SalvaParametroInteiro("Resumo", 0);
        QCOMPARE(Conteudo(), QByteArray("[General]\n"
                                        "BaseDados=/nova\n"
                                        "Extra=1\n"
                                        "Resumo=0\n"
                                        "\n"
                                        "[Outro]\n"
                                        "Lista=a, b\n"));
        QCOMPARE(QDir(pasta->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Vozer.conf"});  // no temporary or lock left
        QCOMPARE(falhas.size(), 0);
    }

    // Another program changes the file between two reads (a later change, of another size).
    void cadaLeituraVeOArquivoDeAgora() {
        QString valor;
        Escreve(Geral + "IniciaMes=3\n");
        QVERIFY(LeParametroTexto("IniciaMes", valor));
        QCOMPARE(valor, "3");
        Escreve(Geral + "IniciaMes=14\n");
        QVERIFY(LeParametroTexto("IniciaMes", valor));
        QCOMPARE(valor, "14");
    }

    void semVariavelUsaPastaDeConfiguracao() {
        qunsetenv("VOZER_CONFIGURACOES");
        // The folder does not exist yet, so the save also has to create it, together with the
        // Tolvan folder inside.
        qputenv("XDG_CONFIG_HOME", pasta->filePath("config").toUtf8());
        SalvaParametroInteiro("Aviso", 1);
        QVERIFY(QFile::exists(pasta->filePath("config/Tolvan/Vozer.conf")));
        // Starts as false, so the true checked below must come from the file.
        bool aviso = false;
        QVERIFY(LeParametroLogico("Aviso", aviso));
        QVERIFY(aviso);
        QCOMPARE(falhas.size(), 0);
    }

    // The first start after an upgrade: the registry file of earlier releases, and no
    // settings file yet. Each value is read as its option's kind.
    void importaRegistroAntigo_data() {
        QTest::addColumn<bool>("existe");
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QStringList>("esperados");
        QTest::addColumn<QStringList>("erros");
        // The registry line serves as both row name and contents, so a failing row shows its
        // input. One option is expected to differ from the defaults or, when erro is set, to be
        // named in a read error.
        const auto umValor = [](const char* linha, const QString& nome, const QString& valor, bool erro) {
            QTest::newRow(linha) << true << Cabecalho + linha + "\n" << PadroesCom(nome, valor)
                                 << (erro ? QStringList{nome} : QStringList());
        };
        QTest::newRow("sem arquivo") << false << QByteArray() << Padroes() << QStringList();
        QTest::newRow("arquivo vazio") << true << QByteArray() << Padroes() << QStringList();
        // The same path under HKEY_CURRENT_USER is another key, so its Aviso must not be taken.
        QTest::newRow("só outra chave") << true
            << QByteArray("REGEDIT4\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Tolvan\\Vozer]\n\"Aviso\"=dword:00000000\n")
            << Padroes() << QStringList();
        QTest::newRow("chave sem valores") << true << Cabecalho << Padroes() << QStringList();

        umValor("\"Aviso\"=dword:00000005", "Aviso", "true", false);
        umValor("\"Aviso\"=dword:00000001", "Aviso", "true", false);
        umValor("\"Aviso\"=dword:00000000", "Aviso", "false", false);
        // The 32 bits are read as a signed number: ffffffff is -1, which is not above zero and so
        // means off.
        umValor("\"Aviso\"=dword:ffffffff", "Aviso", "false", false);
        // hex(4) is a dword spelled as four bytes and is accepted as a number; plain hex, used for
        // Resumo below, is binary data and is not.
        umValor("\"Aviso\"=hex(4):00,00,00,00", "Aviso", "false", false);
        // Kinds are strict here: a text "1" is no number, and a dword is no text for TempoAviso.
        // In the settings file 5 would do for either.
        umValor("\"Aviso\"=\"1\"", "Aviso", "true", true);
        umValor("\"Resumo\"=hex:00", "Resumo", "true", true);
        umValor("\"TempoAviso\"=dword:00000005", "TempoAviso", "2", true);
        umValor("\"TempoAviso\"=\"abc\"", "TempoAviso", "abc", false);
        umValor("\"IniciaMes\"=\"15\"", "IniciaMes", "15", false);
        umValor("\"BaseDados\"=\"\"", "BaseDados", "", false);
        umValor("\"BaseDados\"=\"C:\\\\Dados \\\"novos\\\"\"", "BaseDados", "C:\\Dados \"novos\"", false);
        umValor("\"BaseDados\"=\"/home/joão/Dados\"", "BaseDados", "/home/joão/Dados", false);
        // hex(2) holds an expandable text in UTF-16LE. The variable name has to come through
        // literally, not replaced by its value.
        QTest::newRow("texto expansível sem expandir")
            << true << Cabecalho + "\"BaseDados\"=hex(2):" + Utf16Hex(QStringLiteral("%HOME%\\Dados")) + ",00,00\n"
            << PadroesCom("BaseDados", "%HOME%\\Dados") << QStringList();
        // After the terminator come the bytes 41,00, an "A" that must not end up in the address.
        QTest::newRow("texto expansível cortado no zero")
            << true << Cabecalho + "\"ServidorDB\"=hex(2):" + Utf16Hex(QStringLiteral("10.0.0.1")) + ",00,00,41,00\n"
            << PadroesCom("ServidorDB", "10.0.0.1") << QStringList();
        // No bytes at all give an empty text, without an error and without the default.
        umValor("\"ServidorDB\"=hex(2):", "ServidorDB", "", false);
        QTest::newRow("texto em hex(1)") << true << Cabecalho + "\"IniciaMes\"=hex(1):" + Utf16Hex("7") + ",00,00\n"
                                         << PadroesCom("IniciaMes", "7") << QStringList();
        umValor("\"BaseDados\"=dword:00000001", "BaseDados", BaseDadosPadrao(), true);
        umValor("\"aViSo\"=dword:00000000", "Aviso", "false", false);

        // Damaged files: what can be read is read, each damaged value costs its own message
        // and its default.
        const QByteArray bons = "\"BaseDados\"=\"/d\"\n\"ServidorDB\"=\"s\"\n\"Aviso\"=dword:00000000\n";
        const QStringList lidos = {"/d", "s", "false", "true", "1", "2"};
        const auto danificado = [&](const char* nome, const QByteArray& conteudo, const QStringList& esperados,
                                    const QStringList& erros) {
            QTest::newRow(nome) << true << conteudo << esperados << erros;
        };
        danificado("texto truncado no fim", Cabecalho + bons + "\"IniciaMes\"=\"1", lidos, {"IniciaMes"});
        // The junk line has no readable name, so it costs no message. The short "dword:0" is
        // accepted as zero.
        danificado("linha de lixo binário",
                   Cabecalho + "\"BaseDados\"=\"/d\"\n\x01\xff\xfe" + '\0' + "\x80lixo\x7f\n\"ServidorDB\"=\"s\"\n\"Aviso\"=dword:0\n",
                   lidos, {});
        danificado("bytes que não são UTF-8", Cabecalho + bons + "\"TempoAviso\"=\"5\xe9\"\n", lidos, {"TempoAviso"});
        danificado("dword com letras", Cabecalho + bons + "\"Resumo\"=dword:0000000z\n", lidos, {"Resumo"});
        // Nine hex digits need more than 32 bits; the value is refused, not cut down to zero,
        // which would turn Resumo off.
        danificado("dword longo demais", Cabecalho + bons + "\"Resumo\"=dword:100000000\n", lidos, {"Resumo"});
        // The name can still be read, so the damage is answered with a message for Resumo. In the
        // row with the unclosed name there is nothing to report it under, and the line is skipped
        // in silence.
        danificado("sem sinal de igual", Cabecalho + bons + "\"Resumo\" dword:00000000\n", lidos, {"Resumo"});
        // The file has a single backslash before the D, which is no valid escape. Only BaseDados
        // falls back to its default; the lines after it are still read.
        danificado("escape inválido", Cabecalho + "\"BaseDados\"=\"C:\\Dados\"\n\"ServidorDB\"=\"s\"\n\"Aviso\"=dword:0\n",
                   {BaseDadosPadrao(), "s", "false", "true", "1", "2"}, {"BaseDados"});
        danificado("texto depois das aspas", Cabecalho + bons + "\"IniciaMes\"=\"3\" 4\n", lidos, {"IniciaMes"});
        danificado("hex interrompido no fim", Cabecalho + bons + "\"TempoAviso\"=hex(2):35,00,\\", lidos, {"TempoAviso"});
        // The trailing backslash announces another line of bytes, but the next line is BaseDados.
        // It must be read as a value of its own, not swallowed by the broken one.
        danificado("hex interrompido por outro valor", Cabecalho + "\"TempoAviso\"=hex(2):35,00,\\\n" + bons, lidos,
                   {"TempoAviso"});
        // One byte is only half of a UTF-16 character.
        danificado("hex com número ímpar de bytes", Cabecalho + bons + "\"IniciaMes\"=hex(2):35\n", lidos, {"IniciaMes"});
        // The pieces join to 35,00,30,00,00,00: "5", "0" and the terminator, which gives "50".
        danificado("hex em várias linhas", Cabecalho + bons + "\"TempoAviso\"=hex(2):35,00,\\\n  30,00,\\\n  00,00\n",
                   {"/d", "s", "false", "true", "1", "50"}, {});
        danificado("nome sem aspas de fechamento", Cabecalho + bons + "\"Resumo=dword:00000000\n", lidos, {});
        // The cut header names no known key, so the values under it belong to something else and
        // are ignored without messages.
        danificado("cabeçalho de chave truncado: valores seguintes ignorados",
                   "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tolv\n" + bons, Padroes(), {});
        // Key path, value names and the word DWORD are matched without regard to case.
        danificado("linhas CRLF, BOM e outra caixa",
                   "\xef\xbb\xbfREGEDIT4\r\n\r\n[hkey_local_machine\\software\\tolvan\\vozer]\r\n"
                   "\"basedados\"=\"/d\"\r\n\"SERVIDORDB\"=\"s\"\r\n\"Aviso\"=DWORD:00000000\r\n",
                   lidos, {});
        danificado("arquivo UTF-16 com BOM", EmUtf16(QString::fromUtf8(Cabecalho + bons)), lidos, {});
        // Zero bytes are dropped, even within quotes, so "9" followed by a zero reads as "9"
        // without an error.
        danificado("nulos no meio do arquivo",
                   Cabecalho + QByteArray(3, '\0') + "\n" + bons + "\"IniciaMes\"=\"9" + '\0' + "\"\n",
                   {"/d", "s", "false", "true", "9", "2"}, {});
        danificado("só lixo", QByteArray(3000, '\xa7'), Padroes(), {});
    }
    void importaRegistroAntigo() {
        QFETCH(bool, existe);
        QFETCH(QByteArray, conteudo);
        QFETCH(QStringList, esperados);
        QFETCH(QStringList, erros);
        if (existe) ::Escreve(antigo, conteudo);
        // The load itself runs the import when no settings file exists, so no separate call is
        // needed.
        Carrega();
        QCOMPARE(Opcoes(opcoes), esperados);
        QCOMPARE(ErrosDeLeitura(), erros);
        QCOMPARE(::Conteudo(antigo), conteudo);  // left as it was

        // What was read is in the settings file: without the old file, the same options.
        QFile::remove(antigo);
        // Silent even for rows with errors: a refused value is not copied to the settings file, so
        // it is now merely missing and gets its default.
        CarregaDeNovo();
        QCOMPARE(Opcoes(opcoes), esperados);
        QCOMPARE(falhas.size(), 0);
    }

    // Once the settings file exists, the old file is not read again.
    void importaUmaVezSo() {
        ::Escreve(antigo, Cabecalho + "\"TempoAviso\"=\"9\"\n");
        Carrega();
        QCOMPARE(opcoes.TempoAviso, "9");
        ::Escreve(antigo, Cabecalho + "\"TempoAviso\"=\"8\"\n\"Aviso\"=dword:00000000\n");
        // The old file now says 8 and turns Aviso off; neither may show up, since the first load
        // created the settings file.
        CarregaDeNovo();
        QCOMPARE(Opcoes(opcoes), PadroesCom("TempoAviso", "9"));
        // The import writes only what the old file contained. Defaults are not stored, so the
        // other five options are absent.
        QCOMPARE(Conteudo(), Geral + "TempoAviso=9\n");
    }

    void configuracoesPresentesVencemORegistro() {
        Escreve(Geral + "TempoAviso=5\n");
        ::Escreve(antigo, Cabecalho + "\"TempoAviso\"=\"9\"\n\"Aviso\"=dword:00000000\n\"Estacao\"=\"CAIXA 2\"\n");
        Carrega();
        // The two files are not merged: Aviso is missing from the settings file and still takes
        // its default, not the 0 of the registry file. The same holds for the station's name
        // below.
        QCOMPARE(Opcoes(opcoes), PadroesCom("TempoAviso", "5"));
        QCOMPARE(Conteudo(), Geral + "TempoAviso=5\n");
        QString estacao;
        QVERIFY(!LeParametroTexto(NomeValorEstacao, estacao));
        QCOMPARE(falhas.size(), 0);
    }

    // The station's name in the journal comes along with the options, as a text.
    void importaNomeDaEstacao_data() {
        // An empty nome means the station's name must not reach the settings file; caixas holds
        // the messages expected from the import.
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QStringList>("caixas");
        QTest::newRow("texto") << QByteArray("\"CAIXA 2\"") << "CAIXA 2" << QStringList();
        QTest::newRow("dword: erro, fica de fora")
            << QByteArray("dword:00000002") << ""
            << QStringList{ErroLeitura + "Tipo de dado inválido para 'Estacao': esperado texto, encontrado número (dword)"};
    }
    void importaNomeDaEstacao() {
        QFETCH(QByteArray, dados);
        QFETCH(QString, nome);
        QFETCH(QStringList, caixas);
        ::Escreve(antigo, Cabecalho + "\"IniciaMes\"=\"5\"\n\"Estacao\"=" + dados + "\n");
        // Called directly instead of through Carrega, so the list holds the import's own messages
        // and the values can be checked one by one.
        falhas += ImportaRegistroAntigo();
        QCOMPARE(falhas, caixas);
        QString lido;
        // The reader returns false for a missing value and leaves lido empty, which the next line
        // confirms for the refused dword.
        QCOMPARE(LeParametroTexto(NomeValorEstacao, lido), !nome.isEmpty());
        QCOMPARE(lido, nome);
        // A refused name does not hold up the rest: IniciaMes is copied in both rows.
        QVERIFY(LeParametroTexto("IniciaMes", lido));
        QCOMPARE(lido, "5");
    }

    // The settings file cannot be written: one write error for the import, and the options
    // the station can read, its defaults.
    void importacaoQueNaoPodeGravar() {
        QFile bloqueio(pasta->filePath("arquivo"));
        QVERIFY(bloqueio.open(QIODevice::WriteOnly));
        bloqueio.close();
        const QString caminho = pasta->filePath("arquivo/Vozer.conf");
        qputenv("VOZER_CONFIGURACOES", caminho.toUtf8());
        ::Escreve(antigo, Cabecalho + "\"TempoAviso\"=\"9\"\n");
        Carrega();
        // The copy fails as a whole, with one message that names both files, unlike a save, which
        // answers once per option.
        QCOMPARE(falhas,
                 QStringList{ErroGravacao + QStringLiteral("Os valores de \"%1\" não foram copiados para \"%2\": \"%3\" não é uma pasta.")
                                                .arg(antigo, caminho, pasta->filePath("arquivo"))});
        // The 9 is not used for this run either: options are taken from the settings file, and
        // that was never written.
        QCOMPARE(Opcoes(opcoes), Padroes());
    }
};

// Needs no display: the test runs on a QCoreApplication. The moc file is included below because
// the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TstOpcoesRegistro)
#include "tst_opcoes_registro.moc"
