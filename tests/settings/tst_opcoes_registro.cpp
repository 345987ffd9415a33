// The station's options in the registry file: defaults, types, damaged files, saving.

#include "EstadoDeTeste.h"
#include "MensagensRoteiro.h"
#include "attendance/PontoOpcoes.h"
#include "settings/uUtil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

namespace {

const QByteArray Cabecalho = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tolvan\\Vozer]\n";
const QString ErroLeitura = QStringLiteral("Erro ao ler parametro.\r\nErro: ");
const QString ErroGravacao = QStringLiteral("Erro ao salvar parametro.\r\nErro: ");

// The six options as text, in load order ("true"/"false" for the flags).
QStringList Opcoes() {
    QStringList textos;
    for (const OpcaoEstacao& opcao : OpcoesEstacao) textos << TextoDaOpcao(PontoOpcoes, opcao);
    return textos;
}

QStringList NomesDasOpcoes() {
    QStringList nomes;
    for (const OpcaoEstacao& opcao : OpcoesEstacao) nomes << QString::fromLatin1(opcao.nome);
    return nomes;
}

QStringList Padroes() {
    QStringList padroes;
    for (const OpcaoEstacao& opcao : OpcoesEstacao) padroes << opcao.padrao();
    return padroes;
}

// The text as a file saved in UTF-16LE with its byte-order mark.
QByteArray EmUtf16(const QString& texto) {
    QByteArray bytes("\xff\xfe");
    for (QChar c : texto) bytes.append(static_cast<char>(c.unicode() & 0xff)).append(static_cast<char>(c.unicode() >> 8));
    return bytes;
}

QByteArray Utf16Hex(const QString& texto) {
    QStringList bytes;
    for (QChar c : texto)
        bytes << QString::asprintf("%02x,%02x", c.unicode() & 0xff, c.unicode() >> 8);
    return bytes.join(',').toLatin1();
}

}  // namespace

class TstOpcoesRegistro : public QObject {
    Q_OBJECT

    QTemporaryDir pastaDeDados;  // for the whole run: the _data tables read the default folder
    std::unique_ptr<QTemporaryDir> pasta;
    std::optional<EstadoDeTeste> estado;
    std::optional<MensagensRoteiro> mensagens;
    QString arquivo;

    void Escreve(const QByteArray& conteudo) {
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    QByteArray Conteudo() const {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The names of the values whose read error boxes were shown, in order.
    QStringList ErrosDeLeitura() const {
        QStringList nomes;
        for (const auto& m : mensagens->mostradas) {
            if (m.tipo != MensagemMostrada::Erro || !m.texto.startsWith(ErroLeitura)) return {"inesperada: " + m.texto};
            for (const QString& nome : NomesDasOpcoes())
                if (m.texto.contains("'" + nome + "'")) nomes << nome;
        }
        return nomes;
    }

private slots:
    void initTestCase() { qputenv("XDG_DATA_HOME", pastaDeDados.path().toUtf8()); }

    void init() {
        pasta = std::make_unique<QTemporaryDir>();
        arquivo = pasta->filePath("Vozer.reg");
        qputenv("VOZER_REGISTRO", arquivo.toUtf8());
        estado.emplace();
        mensagens.emplace();
    }
    void cleanup() {
        mensagens.reset();
        estado.reset();
    }

    void semValoresTodosOsPadroesSemMensagem_data() {
        QTest::addColumn<bool>("existe");
        QTest::addColumn<QByteArray>("conteudo");
        QTest::newRow("sem arquivo") << false << QByteArray();
        QTest::newRow("arquivo vazio") << true << QByteArray();
        QTest::newRow("só outra chave")
            << true << QByteArray("REGEDIT4\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Tolvan\\Vozer]\n\"Aviso\"=dword:00000000\n");
        QTest::newRow("chave sem valores") << true << Cabecalho;
    }
    void semValoresTodosOsPadroesSemMensagem() {
        QFETCH(bool, existe);
        QFETCH(QByteArray, conteudo);
        if (existe) Escreve(conteudo);
        CarregaOpcoes();
        QCOMPARE(Opcoes(), Padroes());
        QCOMPARE(NomesDasOpcoes(), QStringList({"BaseDados", "ServidorDB", "Aviso", "Resumo", "IniciaMes", "TempoAviso"}));
        QCOMPARE(Padroes(), QStringList({BaseDadosPadrao(), "127.0.0.1", "true", "true", "1", "2"}));
        QCOMPARE(BaseDadosPadrao(), pastaDeDados.filePath("Tolvan/VESK/Dados"));
        QCOMPARE(mensagens->mostradas.size(), 0);
        QCOMPARE(QFile::exists(arquivo), existe);  // reading creates nothing
        QCOMPARE(Conteudo(), conteudo);
    }

    void umValor_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<bool>("erro");
        QTest::newRow("Aviso dword 5 ligado") << "Aviso" << QByteArray("dword:00000005") << "true" << false;
        QTest::newRow("Aviso dword 1 ligado") << "Aviso" << QByteArray("dword:00000001") << "true" << false;
        QTest::newRow("Aviso dword 0 desligado") << "Aviso" << QByteArray("dword:00000000") << "false" << false;
        QTest::newRow("Aviso dword -1 desligado") << "Aviso" << QByteArray("dword:ffffffff") << "false" << false;
        QTest::newRow("Aviso dword em hex(4)") << "Aviso" << QByteArray("hex(4):00,00,00,00") << "false" << false;
        QTest::newRow("Aviso texto 1: erro, padrão") << "Aviso" << QByteArray("\"1\"") << "true" << true;
        QTest::newRow("Resumo binário: erro, padrão") << "Resumo" << QByteArray("hex:00") << "true" << true;
        QTest::newRow("TempoAviso dword: erro, padrão") << "TempoAviso" << QByteArray("dword:00000005") << "2" << true;
        QTest::newRow("TempoAviso abc aceito") << "TempoAviso" << QByteArray("\"abc\"") << "abc" << false;
        QTest::newRow("IniciaMes 15") << "IniciaMes" << QByteArray("\"15\"") << "15" << false;
        QTest::newRow("BaseDados vazio fica vazio") << "BaseDados" << QByteArray("\"\"") << "" << false;
        QTest::newRow("BaseDados com escapes") << "BaseDados" << QByteArray("\"C:\\\\Dados \\\"novos\\\"\"")
                                               << "C:\\Dados \"novos\"" << false;
        QTest::newRow("BaseDados acentuado") << "BaseDados" << QByteArray("\"/home/joão/Dados\"")
                                             << "/home/joão/Dados" << false;
        QTest::newRow("texto expansível sem expandir")
            << "BaseDados" << "hex(2):" + Utf16Hex(QStringLiteral("%HOME%\\Dados")) + ",00,00"
            << "%HOME%\\Dados" << false;
        QTest::newRow("texto expansível cortado no zero")
            << "ServidorDB" << "hex(2):" + Utf16Hex(QStringLiteral("10.0.0.1")) + ",00,00,41,00"
            << "10.0.0.1" << false;
        QTest::newRow("texto expansível sem dados é vazio") << "ServidorDB" << QByteArray("hex(2):") << "" << false;
        QTest::newRow("texto em hex(1)") << "IniciaMes" << "hex(1):" + Utf16Hex("7") + ",00,00" << "7" << false;
        QTest::newRow("BaseDados dword: erro, padrão") << "BaseDados" << QByteArray("dword:00000001")
                                                       << BaseDadosPadrao() << true;
        QTest::newRow("nome em outra caixa") << "aViSo" << QByteArray("dword:00000000") << "false" << false;
    }
    void umValor() {
        QFETCH(QString, nome);
        QFETCH(QByteArray, dados);
        QFETCH(QString, esperado);
        QFETCH(bool, erro);
        Escreve(Cabecalho + "\"" + nome.toUtf8() + "\"=" + dados + "\n");
        CarregaOpcoes();

        QStringList esperados = Padroes();
        const qsizetype indice = NomesDasOpcoes().indexOf(nome, 0);
        const qsizetype campo = indice >= 0 ? indice : NomesDasOpcoes().indexOf(QStringLiteral("Aviso"));
        esperados[campo] = esperado;
        QCOMPARE(Opcoes(), esperados);
        QCOMPARE(ErrosDeLeitura(), erro ? QStringList{NomesDasOpcoes()[campo]} : QStringList());
    }

    void mensagemDeTipoErrado() {
        Escreve(Cabecalho + "\"Aviso\"=\"1\"\n\"TempoAviso\"=dword:00000005\n");
        CarregaOpcoes();
        QCOMPARE(mensagens->textos(),
                 QStringList({ErroLeitura + "Tipo de dado inválido para 'Aviso': esperado número (dword), encontrado texto",
                              ErroLeitura + "Tipo de dado inválido para 'TempoAviso': esperado texto, encontrado número (dword)"}));
        QCOMPARE(mensagens->mostradas[0].tipo, MensagemMostrada::Erro);
    }

    void leitorFalhoNaoMexeNaSaida() {
        Escreve(Cabecalho + "\"Texto\"=\"x\"\n\"Numero\"=dword:00000003\n\"Estragado\"=dword:zz\n");
        QString texto = "antes";
        int numero = 42;
        bool logico = true;
        QVERIFY(!LeParametroTexto("Numero", texto));
        QVERIFY(!LeParametroTexto("Ausente", texto));
        QVERIFY(!LeParametroInteiro("Texto", numero));
        QVERIFY(!LeParametroInteiro("Estragado", numero));
        QVERIFY(!LeParametroLogico("Texto", logico));
        QVERIFY(!LeParametroLogico("Ausente", logico));
        QCOMPARE(texto, "antes");
        QCOMPARE(numero, 42);
        QCOMPARE(logico, true);
        QCOMPARE(mensagens->mostradas.size(), 4);  // missing values are silent
        QVERIFY(mensagens->textos()[2].startsWith(ErroLeitura + "O valor 'Estragado' está danificado no arquivo de registro: "));
        QVERIFY(LeParametroInteiro("Numero", numero));
        QCOMPARE(numero, 3);
        QCOMPARE(LogicoParaInteiro(true), 1);
        QCOMPARE(LogicoParaInteiro(false), 0);
    }

    void salvaECarregaDeVolta() {
        PontoOpcoes.BaseDados = "/dados\\com \"aspas\"";
        PontoOpcoes.ServidorDB = "10.0.0.5";
        PontoOpcoes.Aviso = false;
        PontoOpcoes.Resumo = true;
        PontoOpcoes.IniciaMes = "15";
        PontoOpcoes.TempoAviso = "abc";
        const QStringList salvas = Opcoes();
        SalvaOpcoesRegistro();
        QCOMPARE(Conteudo(), Cabecalho +
                                 "\"BaseDados\"=\"/dados\\\\com \\\"aspas\\\"\"\n"
                                 "\"ServidorDB\"=\"10.0.0.5\"\n"
                                 "\"Aviso\"=dword:00000000\n"
                                 "\"Resumo\"=dword:00000001\n"
                                 "\"IniciaMes\"=\"15\"\n"
                                 "\"TempoAviso\"=\"abc\"\n");
        PontoOpcoes = TPontoOpcoes();  // the next start, with nothing loaded yet
        CarregaOpcoes();
        QCOMPARE(Opcoes(), salvas);
        QCOMPARE(mensagens->mostradas.size(), 0);
    }

    void textoComQuebraDeLinhaVoltaIgual() {
        SalvaParametroTexto("BaseDados", "linha 1\r\nlinha 2");
        QVERIFY(Conteudo().contains("\"BaseDados\"=hex(1):6c,00,69,00"));
        QString lido;
        QVERIFY(LeParametroTexto("BaseDados", lido));
        QCOMPARE(lido, "linha 1\r\nlinha 2");
        QCOMPARE(mensagens->mostradas.size(), 0);
    }

    // The folder of the file is a regular file: nothing can be written there, whoever runs.
    void salvarSemPoderGravarMostraSeisErrosEmOrdem() {
        QFile bloqueio(pasta->filePath("arquivo"));
        QVERIFY(bloqueio.open(QIODevice::WriteOnly));
        bloqueio.close();
        const QString caminho = pasta->filePath("arquivo/Vozer.reg");
        qputenv("VOZER_REGISTRO", caminho.toUtf8());
        CarregaOpcoes();
        const QStringList carregadas = Opcoes();

        SalvaOpcoesRegistro();
        QStringList esperadas;
        for (const QString& nome : NomesDasOpcoes())
            esperadas << ErroGravacao + QStringLiteral("O valor '%1' não foi gravado em \"%2\": \"%3\" não é uma pasta.")
                                            .arg(nome, caminho, pasta->filePath("arquivo"));
        QCOMPARE(mensagens->textos(), esperadas);
        for (const auto& m : mensagens->mostradas) QCOMPARE(m.tipo, MensagemMostrada::Erro);
        QCOMPARE(Opcoes(), carregadas);
    }

    void salvarSubstituiValorDeOutroTipo() {
        Escreve(Cabecalho + "\"Aviso\"=\"1\"\n\"TempoAviso\"=dword:00000007\n");
        CarregaOpcoes();
        QCOMPARE(ErrosDeLeitura(), QStringList({"Aviso", "TempoAviso"}));
        SalvaOpcoesRegistro();
        mensagens->limpa();
        PontoOpcoes = TPontoOpcoes();  // the next start, with nothing loaded yet
        CarregaOpcoes();
        QCOMPARE(mensagens->mostradas.size(), 0);
        QCOMPARE(Opcoes(), Padroes());
        QVERIFY(Conteudo().contains("\"Aviso\"=dword:00000001\n"));
        QVERIFY(Conteudo().contains("\"TempoAviso\"=\"2\"\n"));
    }

    // Damaged files: what can be read is read, each damaged value costs its own message and
    // its default, and the next save writes a clean file.
    void arquivoDanificado_data() {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QStringList>("esperados");
        QTest::addColumn<QStringList>("erros");
        const QByteArray bons = "\"BaseDados\"=\"/d\"\n\"ServidorDB\"=\"s\"\n\"Aviso\"=dword:00000000\n";
        const QStringList lidos = {"/d", "s", "false", "true", "1", "2"};

        QTest::newRow("texto truncado no fim") << Cabecalho + bons + "\"IniciaMes\"=\"1" << lidos << QStringList{"IniciaMes"};
        QTest::newRow("linha de lixo binário")
            << Cabecalho + "\"BaseDados\"=\"/d\"\n\x01\xff\xfe" + '\0' + "\x80lixo\x7f\n\"ServidorDB\"=\"s\"\n\"Aviso\"=dword:0\n"
            << lidos << QStringList();
        QTest::newRow("bytes que não são UTF-8")
            << Cabecalho + bons + "\"TempoAviso\"=\"5\xe9\"\n" << lidos << QStringList{"TempoAviso"};
        QTest::newRow("dword com letras") << Cabecalho + bons + "\"Resumo\"=dword:0000000z\n" << lidos << QStringList{"Resumo"};
        QTest::newRow("dword longo demais") << Cabecalho + bons + "\"Resumo\"=dword:100000000\n" << lidos
                                            << QStringList{"Resumo"};
        QTest::newRow("sem sinal de igual") << Cabecalho + bons + "\"Resumo\" dword:00000000\n" << lidos
                                            << QStringList{"Resumo"};
        QTest::newRow("escape inválido") << Cabecalho + "\"BaseDados\"=\"C:\\Dados\"\n\"ServidorDB\"=\"s\"\n\"Aviso\"=dword:0\n"
                                         << QStringList{BaseDadosPadrao(), "s", "false", "true", "1", "2"}
                                         << QStringList{"BaseDados"};
        QTest::newRow("texto depois das aspas") << Cabecalho + bons + "\"IniciaMes\"=\"3\" 4\n" << lidos
                                                << QStringList{"IniciaMes"};
        QTest::newRow("hex interrompido no fim") << Cabecalho + bons + "\"TempoAviso\"=hex(2):35,00,\\" << lidos
                                                 << QStringList{"TempoAviso"};
        QTest::newRow("hex interrompido por outro valor")
            << Cabecalho + "\"TempoAviso\"=hex(2):35,00,\\\n" + bons << lidos << QStringList{"TempoAviso"};
        QTest::newRow("hex com número ímpar de bytes") << Cabecalho + bons + "\"IniciaMes\"=hex(2):35\n" << lidos
                                                       << QStringList{"IniciaMes"};
        QTest::newRow("hex em várias linhas")
            << Cabecalho + bons + "\"TempoAviso\"=hex(2):35,00,\\\n  30,00,\\\n  00,00\n"
            << QStringList{"/d", "s", "false", "true", "1", "50"} << QStringList();
        QTest::newRow("nome sem aspas de fechamento")
            << Cabecalho + bons + "\"Resumo=dword:00000000\n" << lidos << QStringList();
        QTest::newRow("cabeçalho de chave truncado: valores seguintes ignorados")
            << "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tolv\n" + bons << Padroes() << QStringList();
        QTest::newRow("linhas CRLF, BOM e outra caixa")
            << QByteArray("\xef\xbb\xbfREGEDIT4\r\n\r\n[hkey_local_machine\\software\\tolvan\\vozer]\r\n"
                          "\"basedados\"=\"/d\"\r\n\"SERVIDORDB\"=\"s\"\r\n\"Aviso\"=DWORD:00000000\r\n")
            << lidos << QStringList();
        QTest::newRow("arquivo UTF-16 com BOM")
            << EmUtf16(QString::fromUtf8(Cabecalho + bons))
            << lidos << QStringList();
        QTest::newRow("nulos no meio do arquivo")
            << Cabecalho + QByteArray(3, '\0') + "\n" + bons + "\"IniciaMes\"=\"9" + '\0' + "\"\n"
            << QStringList{"/d", "s", "false", "true", "9", "2"} << QStringList();
        QTest::newRow("só lixo") << QByteArray(3000, '\xa7') << Padroes() << QStringList();
    }
    void arquivoDanificado() {
        QFETCH(QByteArray, conteudo);
        QFETCH(QStringList, esperados);
        QFETCH(QStringList, erros);
        Escreve(conteudo);
        CarregaOpcoes();
        QCOMPARE(Opcoes(), esperados);
        QCOMPARE(ErrosDeLeitura(), erros);

        SalvaOpcoesRegistro();
        mensagens->limpa();
        PontoOpcoes = TPontoOpcoes();  // the next start, with nothing loaded yet
        CarregaOpcoes();
        QCOMPARE(mensagens->mostradas.size(), 0);
        QCOMPARE(Opcoes(), esperados);
        QVERIFY(Conteudo().startsWith("REGEDIT4\n"));
    }

    void gravarMantemOsOutrosValoresEChaves() {
        Escreve("REGEDIT4\n\n"
                "[HKEY_CURRENT_USER\\Software\\Outro]\n"
                "\"Lista\"=hex(7):41,00,00,00,\\\n  00,00\n"
                "@=\"padrão\"\n\n"
                "; comentário\n"
                "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tolvan\\Vozer]\n"
                "\"Extra\"=hex:01,02\n"
                "\"BaseDados\"=\"/velha\"\n"
                "\"Quebrado\"=dword:xx\n");
        SalvaParametroTexto("BaseDados", "/nova");
        SalvaParametroInteiro("Resumo", 0);
        QCOMPARE(Conteudo(), QByteArray("REGEDIT4\n\n"
                                        "[HKEY_CURRENT_USER\\Software\\Outro]\n"
                                        "\"Lista\"=hex(7):41,00,00,00,00,00\n"
                                        "@=\"padrão\"\n\n"
                                        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tolvan\\Vozer]\n"
                                        "\"Extra\"=hex:01,02\n"
                                        "\"BaseDados\"=\"/nova\"\n"
                                        "\"Resumo\"=dword:00000000\n"));
        QCOMPARE(QDir(pasta->path()).entryList(QDir::Files), QStringList{"Vozer.reg"});  // no temporary or lock left
        QCOMPARE(mensagens->mostradas.size(), 0);
    }

    void cadaLeituraVeOArquivoDeAgora() {
        QString valor;
        Escreve(Cabecalho + "\"IniciaMes\"=\"3\"\n");
        QVERIFY(LeParametroTexto("IniciaMes", valor));
        QCOMPARE(valor, "3");
        Escreve(Cabecalho + "\"IniciaMes\"=\"4\"\n");
        QVERIFY(LeParametroTexto("IniciaMes", valor));
        QCOMPARE(valor, "4");
    }

    void semVariavelUsaPastaDeConfiguracao() {
        qunsetenv("VOZER_REGISTRO");
        qputenv("XDG_CONFIG_HOME", pasta->filePath("config").toUtf8());
        SalvaParametroInteiro("Aviso", 1);
        QVERIFY(QFile::exists(pasta->filePath("config/Tolvan/Vozer.reg")));
        bool aviso = false;
        QVERIFY(LeParametroLogico("Aviso", aviso));
        QVERIFY(aviso);
        QCOMPARE(mensagens->mostradas.size(), 0);
    }
};

QTEST_GUILESS_MAIN(TstOpcoesRegistro)
#include "tst_opcoes_registro.moc"
