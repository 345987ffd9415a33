// The registry file of earlier releases, as its import reads it: value syntax, file
// structure, damaged content.

#include "settings/ArquivoRegistro.h"
#include "settings/Erro.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Arquivo spells this path again in its section header; the two must agree or the lookups find
// nothing.
const QString Chave = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Tolvan\\Vozer");

// What a value reads as: "texto:...", "numero:...", or the error of the reader.
QString Leitura(const ValorRegistro& valor) {
    // Both outcomes become text, so one column of expected strings covers values and errors alike.
    // An exception of a type other than Erro still escapes and fails the test.
    try {
        // The type is asked first because the accessors are strict: ComoTexto on a dword raises
        // instead of converting. Types other than dword take the text path, which is how binary
        // data yields its error.
        if (valor.TipoDoValor() == ValorRegistro::Tipo::DoubleWord) return "numero:" + QString::number(valor.ComoInteiro());
        return "texto:" + valor.ComoTexto();
    } catch (const Erro& e) {
        return "erro:" + MensagemDe(e);
    }
}

// The message of the error that 'acao' raises, or "sem erro".
template <typename Acao>
QString ErroDe(Acao acao) {
    // With no error the result is "sem erro", which then fails the comparison with the expected
    // message.
    try {
        acao();
        return QStringLiteral("sem erro");
    } catch (const Erro& e) {
        return MensagemDe(e);
    }
}

// 'valores' brings its own line ends; the header and the key line are all that is added.
QByteArray Arquivo(const QByteArray& valores) {
    return "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tolvan\\Vozer]\n" + valores;
}

}  // namespace

// Most cases work on memory: DeDados reads the data of one value and Interpreta the bytes of a
// whole file. Only the last test goes through Abre and the disk.
class TstArquivoRegistro : public QObject {
    Q_OBJECT

private slots:
    void dadosDeUmValor_data() {
        QTest::addColumn<QString>("dados");
        QTest::addColumn<QString>("leitura");
        // The 'V' is the name dadosDeUmValor passes to DeDados, so the message must quote that
        // name.
        const QString danificado = "erro:O valor 'V' está danificado no arquivo de registro: ";
        QTest::newRow("texto") << "\"abc\"" << "texto:abc";
        QTest::newRow("texto vazio") << "\"\"" << "texto:";
        // Without the C++ escapes the data is "a\\b\"c" in its quotes, which reads as a\b"c.
        QTest::newRow("escapes") << "\"a\\\\b\\\"c\"" << "texto:a\\b\"c";
        // The data holds a backslash and the letter n, not a line break; only an escaped backslash
        // or quote is accepted by these rows.
        QTest::newRow("escape inválido") << "\"a\\nb\"" << danificado + "sequência de escape inválida \"\\n\"";
        QTest::newRow("sem aspa de fechamento") << "\"abc" << danificado + "falta a aspa de fechamento (linha truncada)";
        // A backslash with nothing after it is reported as a truncated line, not as a bad escape.
        QTest::newRow("barra no fim") << "\"abc\\" << danificado + "falta a aspa de fechamento (linha truncada)";
        QTest::newRow("texto depois da aspa") << "\"a\" \"b\"" << danificado + "há texto depois da aspa de fechamento";
        QTest::newRow("dword") << "dword:0000000a" << "numero:10";
        // The prefix may be in capitals and leading zeros may be missing.
        QTest::newRow("dword maiúsculo, poucos dígitos") << "DWORD:A" << "numero:10";
        QTest::newRow("dword máximo") << "dword:7fffffff" << "numero:2147483647";
        // The 32 bits are read as signed: 80000000 is the lowest int, one step past 7fffffff.
        QTest::newRow("dword negativo") << "dword:80000000" << "numero:-2147483648";
        QTest::newRow("dword vazio") << "dword:" << danificado + "número dword inválido: esperados de 1 a 8 dígitos hexadecimais";
        // The limit is on digits, not on size: this would be 1, yet nine digits are refused.
        QTest::newRow("dword 9 dígitos") << "dword:000000001" << danificado + "número dword inválido: esperados de 1 a 8 dígitos hexadecimais";
        QTest::newRow("dword com sinal") << "dword:-1" << danificado + "número dword inválido: esperados de 1 a 8 dígitos hexadecimais";
        // The same type as dword, spelled as bytes with the lowest first: 1 + 1 * 256 = 257.
        QTest::newRow("hex(4) dword") << "hex(4):01,01,00,00" << "numero:257";
        QTest::newRow("hex(4) curto") << "hex(4):01,01,00" << danificado + "número dword com 3 bytes em vez de 4";
        // UTF-16 with the low byte first: 61,00 is "a", e3,00 is "ã", and the closing 00,00 is not
        // part of the text.
        QTest::newRow("hex(1) texto") << "hex(1):61,00,e3,00,00,00" << "texto:aã";
        // The terminator may be missing; the text then ends with the data.
        QTest::newRow("hex(2) sem terminador") << "hex(2):61,00,62,00" << "texto:ab";
        QTest::newRow("hex(2) vazio") << "hex(2):" << "texto:";
        QTest::newRow("hex(2) ímpar") << "hex(2):61,00,62" << danificado + "texto UTF-16 com número ímpar de bytes";
        QTest::newRow("hex(2) byte ruim") << "hex(2):61,0g" << danificado + "byte hexadecimal inválido \"0g\"";
        // A byte takes two digits at most, so "610" is refused rather than cut to 61.
        QTest::newRow("hex(2) byte de três dígitos") << "hex(2):610,00" << danificado + "byte hexadecimal inválido \"610\"";
        QTest::newRow("hex vírgulas seguidas") << "hex:01,,02" << danificado + "lista de bytes incompleta";
        QTest::newRow("hex vírgula no fim") << "hex:01," << danificado + "lista de bytes incompleta";
        QTest::newRow("hex tipo sem parêntese") << "hex(2:61,00" << danificado + "tipo hexadecimal inválido";
        QTest::newRow("hex tipo vazio") << "hex():61,00" << danificado + "tipo hexadecimal inválido";
        QTest::newRow("hex sem dois-pontos") << "hex(2)61,00" << danificado + "falta \":\" depois do tipo hexadecimal";
        // Well-formed data of a type that is not text: the message speaks of the wrong type, not
        // of damage.
        QTest::newRow("binário") << "hex:01,02" << "erro:Tipo de dado inválido para 'V': esperado texto, encontrado dado binário ou de outro tipo";
        QTest::newRow("multi-texto") << "hex(7):41,00,00,00,00,00" << "erro:Tipo de dado inválido para 'V': esperado texto, encontrado dado binário ou de outro tipo";
        QTest::newRow("formato desconhecido") << "qword:1" << danificado + "dados em formato desconhecido";
        QTest::newRow("nada") << "" << danificado + "dados em formato desconhecido";
    }
    void dadosDeUmValor() {
        QFETCH(QString, dados);
        QFETCH(QString, leitura);
        // DeDados runs as an argument, before Leitura's try block, so damaged data must not raise
        // there; its error has to wait for the accessor.
        QCOMPARE(Leitura(ValorRegistro::DeDados("V", dados)), leitura);
    }

    void inteiroLidoComoTextoEOContrario() {
        QCOMPARE(Leitura(ValorRegistro::DeDados("N", "dword:00000007")), "numero:7");
        // Neither accessor converts, and the message names both the type expected and the type
        // found.
        QCOMPARE(ErroDe([] { ValorRegistro::DeDados("N", "dword:00000007").ComoTexto(); }),
                 "Tipo de dado inválido para 'N': esperado texto, encontrado número (dword)");
        // 41,00 is "A", but even a text that could be read is refused as a number.
        QCOMPARE(ErroDe([] { ValorRegistro::DeDados("T", "hex(2):41,00").ComoInteiro(); }),
                 "Tipo de dado inválido para 'T': esperado número (dword), encontrado texto expansível");
    }

    // Lines as a registry export writes them.
    void textoDaLinha_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("linha");
        QTest::newRow("simples") << "/home/ana/Dados" << "\"N\"=\"/home/ana/Dados\"";
        // In the file, backslash and quote are each doubled or escaped by a backslash; the reading
        // must give back the plain C:\a "b".
        QTest::newRow("barra e aspas") << "C:\\a \"b\"" << "\"N\"=\"C:\\\\a \\\"b\\\"\"";
        QTest::newRow("acentos") << "Marcação" << "\"N\"=\"Marcação\"";
        // A quoted value must fit on one line, so a text with a line break comes as UTF-16 bytes:
        // 61 is "a", 0a the break, 62 "b", then the terminator.
        QTest::newRow("quebra de linha") << "a\nb" << "\"N\"=hex(1):61,00,0a,00,62,00,00,00";
        QTest::newRow("vazio") << "" << "\"N\"=\"\"";
    }
    void textoDaLinha() {
        QFETCH(QString, texto);
        QFETCH(QString, linha);
        ArquivoRegistro registro("");
        registro.Interpreta(Arquivo(linha.toUtf8() + "\n"));
        // A missing name gives a null pointer, so it is checked before being read.
        QVERIFY(registro.Valor(Chave, "N"));
        QCOMPARE(registro.Valor(Chave, "N")->ComoTexto(), texto);
    }

    void interpretaEstruturaDoArquivo() {
        ArquivoRegistro registro("");
        // The sample mixes a value before any key, a removed key with a value under it, data
        // continued on a second line, and the first key opened again in lower case. "Solto" and
        // "Perdido" belong to no key that is kept, so they must vanish instead of joining a
        // neighbour.
        registro.Interpreta("REGEDIT4\n"
                            "; comentário\n"
                            "\"Solto\"=\"antes de qualquer chave\"\n"
                            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tolvan\\Vozer]\n"
                            "\"A\"=\"1\"\n"
                            "@=\"padrão\"\n"
                            "[-HKEY_LOCAL_MACHINE\\Removida]\n"
                            "\"Perdido\"=\"x\"\n"
                            "[HKEY_CURRENT_USER\\Outra]\n"
                            "\"B\"=hex:01,\\\n"
                            "   02\n"
                            "[hkey_local_machine\\software\\tolvan\\vozer]\n"
                            "\"a\"=\"2\"\n");
        QVERIFY(registro.ExisteChave(Chave));
        QVERIFY(!registro.ExisteChave("HKEY_LOCAL_MACHINE\\Removida"));
        // "A" and "a" are one name, and the second section adds to the first key instead of
        // starting another.
        QCOMPARE(registro.Valor(Chave, "A")->ComoTexto(), "2");  // the last line wins
        // The "@" line is the key's default value, found under the empty name.
        QCOMPARE(registro.Valor(Chave, "")->ComoTexto(), "padrão");
        QVERIFY(!registro.Valor(Chave, "Solto"));
        QVERIFY(!registro.Valor(Chave, "Perdido"));
        // A key that does not exist gives null as well, not an error.
        QVERIFY(!registro.Valor("HKEY_CURRENT_USER\\Nenhuma", "B"));
        QVERIFY(registro.ExisteChave("HKEY_CURRENT_USER\\Outra"));
        QVERIFY(registro.Valor("HKEY_CURRENT_USER\\Outra", "B"));  // its data over two lines
        // Plain "hex:" is binary, which falls under Outro along with the other types that are
        // neither text nor number.
        QCOMPARE(registro.Valor("HKEY_CURRENT_USER\\Outra", "B")->TipoDoValor(), ValorRegistro::Tipo::Outro);
    }

    // Cut a good file at every byte, and damage it at random: never a crash nor a read
    // outside the data, and every value before the cut still reads.
    void conteudoCortadoOuEmbaralhado() {
        // One value of each kind, the third split over two lines, so that cuts also fall inside an
        // escape, a number and a continuation.
        const QByteArray bom = Arquivo("\"Texto\"=\"/home/joão\"\n"
                                       "\"Numero\"=dword:0000002a\n"
                                       "\"Expansivel\"=hex(2):25,00,48,00,\\\n  00,00\n"
                                       "\"Binario\"=hex:01,02,03\n");
        const QStringList nomes{"Texto", "Numero", "Expansivel", "Binario"};
        // Results are ignored on purpose: damaged content may raise Erro, which Leitura turns into
        // text. A crash or another exception is what fails here.
        const auto leTodos = [&](const ArquivoRegistro& registro) {
            for (const QString& nome : nomes)
                if (const ValorRegistro* valor = registro.Valor(Chave, nome)) Leitura(*valor);
        };
        // Runs from the empty file to the whole one, both included.
        for (qsizetype corte = 0; corte <= bom.size(); ++corte) {
            ArquivoRegistro registro("");
            registro.Interpreta(bom.left(corte));
            // From the start of "Numero" on, the line of "Texto" is complete with its line end, so
            // no later cut may change it.
            if (corte >= bom.indexOf("\"Numero\"")) QCOMPARE(registro.Valor(Chave, "Texto")->ComoTexto(), "/home/joão");
            if (corte == bom.size()) QCOMPARE(Leitura(*registro.Valor(Chave, "Numero")), "numero:42");
            leTodos(registro);
        }
        // The fixed seed repeats the same damage on every run, so a failure can be reproduced.
        QRandomGenerator aleatorio(20240229);
        for (int rodada = 0; rodada < 500; ++rodada) {
            // Writing to the copy detaches it, so each round starts again from the good file.
            QByteArray estragado = bom;
            // The upper bound is excluded: 1 to 7 bytes are replaced, some perhaps at the same
            // position or by the same byte.
            for (int i = aleatorio.bounded(1, 8); i > 0; --i)
                estragado[aleatorio.bounded(estragado.size())] = static_cast<char>(aleatorio.bounded(256));
            ArquivoRegistro registro("");
            registro.Interpreta(estragado);
            leTodos(registro);
        }
    }

    // Each value is found by its name through an index, not by a walk over the values
    // before it: 100,000 values (the last of the same name wins) read in one pass. The
    // bound only catches a reading that grows with the square of the values.
    void cemMilValoresLidosDeUmaVez() {
        QByteArray valores;
        // The data is i % 16 as eight hexadecimal digits: i = 10 gives dword:0000000a.
        for (int i = 0; i < 100000; ++i) valores += "\"Valor" + QByteArray::number(i) + "\"=dword:" + QByteArray::number(i % 16, 16).rightJustified(8, '0') + "\n";
        // Same name as Valor5 but for the case. It must replace that number with a text, so the
        // type changes too.
        valores += "\"VALOR5\"=\"último\"\n";
        QElapsedTimer tempo;
        tempo.start();
        ArquivoRegistro registro(QString{});
        registro.Interpreta(Arquivo(valores));
        // Taken before the lookups, so the bound covers the reading and not the checks below.
        const qint64 ms = tempo.elapsed();
        qInfo("100.000 valores lidos em %lld ms", static_cast<long long>(ms));
        QVERIFY2(ms < 10000, qPrintable(QString::number(ms)));
        // Key and name are both in lower case here. 99999 = 6249 * 16 + 15, so the value is 15.
        QCOMPARE(registro.Valor("hkey_local_machine\\software\\tolvan\\vozer", "valor99999")->ComoInteiro(), 99999 % 16);
        QCOMPARE(registro.Valor("HKEY_LOCAL_MACHINE\\SOFTWARE\\Tolvan\\Vozer", "Valor5")->ComoTexto(), QStringLiteral("último"));
        QVERIFY(!registro.Valor("HKEY_LOCAL_MACHINE\\SOFTWARE\\Tolvan\\Vozer", "Valor100000"));
        for (int i = 0; i < 100000; ++i)  // every one kept
            QVERIFY(registro.Valor(Chave, "Valor" + QString::number(i)));
    }

    // Neither case raises: Abre answers false, for a missing file and for a folder given as the
    // file.
    void abreArquivoAusenteOuPasta() {
        QTemporaryDir pasta;
        ArquivoRegistro ausente(pasta.filePath("nada.reg"));
        QVERIFY(!ausente.Abre());
        ArquivoRegistro emPasta(pasta.path());
        QVERIFY(!emPasta.Abre());
        // A failed opening must not leave an empty file behind.
        QVERIFY(!QFile::exists(pasta.filePath("nada.reg")));
    }
};

QTEST_GUILESS_MAIN(TstArquivoRegistro)
#include "tst_arquivo_registro.moc"
