// The legal punch record in vesk-admin, run as a user runs it: the demo's real journal and
// AFD, the verification of a tampered journal, the CAdES signature, the receipts and the
// import of employees.

#include "CertificadoTeste.h"
#include "BaseTeste.h"
#include "ExecucaoPrograma.h"
#include "record/AncorasDiario.h"
#include "NoTerminal.h"
#include "ProcessoSemDump.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <poll.h>
#include <pty.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Drives the vesk-admin program as a separate process and judges it by its exit code, its two
// output streams and the files it leaves, with sqlite3, openssl and the PDF tools as independent
// witnesses. The tests that alter a database build their own folder, while the two password tests
// share the demo and certificate made by initTestCase. EXIGE_OK evaluates its argument once, so
// the command runs once, and prints the program's output on failure. QVERIFY2 returns from the
// enclosing function, so the macro fits only functions returning void.
#define EXIGE_OK(execucao)                                            \
    do {                                                              \
        const Execucao e_ = (execucao);                               \
        QVERIFY2(e_.codigo == 0, qPrintable(e_.erro + e_.saida));     \
    } while (false)

// A file that cannot be opened reads as empty, so a missing file and an empty one look alike here.
QByteArray Le(const QString& caminho) {
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

// Replaces the whole content and closes the file on return, so a program started afterwards sees
// all of it. QVERIFY leaves only this helper: after a failed open the calling test continues,
// already marked as failed.
void Grava(const QString& caminho, const QByteArray& conteudo) {
    QFile arquivo(caminho);
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(conteudo);
}


// Arguments for a signed AFD over a period wide enough for the demo's punches. No password source
// is given: a caller appends --senha-arquivo and a file, or leaves it out so that the program asks
// at the terminal.
QStringList ArgumentosAfd(const QString& pasta, const QString& saida, const QString& p12) {
    return {QStringLiteral("afd"), pasta, QStringLiteral("--de"), QStringLiteral("01/01/2000"), QStringLiteral("--ate"),
            QStringLiteral("31/12/2099"), QStringLiteral("--saida"), saida, QStringLiteral("--certificado"), p12};
}


}  // namespace

class TstRegistroLegal : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void demoTemRegistroReal_data() { AdicionaMotores(); }
    void demoTemRegistroReal();
    void verificarAchaAQuebra();
    void diarioApagadoSoRecomecaComMotivo();
    void verificarContaHashesComSegundos();
    void verificarSemTabelas_data();
    void verificarSemTabelas();
    void assinaturaCades();
    void senhaNoTerminal_data();
    void senhaNoTerminal();
    void arquivoDeSenha_data();
    void arquivoDeSenha();
    void processoSemDump();
    void comprovantesEmPdf();
    void importaEmpregados();

private:
    QTemporaryDir demo_;  // the demo's folder, with its employer and punches
    // Created in initTestCase rather than with the test object, so that a failure to make it is
    // reported as a test failure.
    std::unique_ptr<CertificadoTeste> certificado_;
};

// Runs once before the other slots; if it fails, Qt Test runs none of them.
void TstRegistroLegal::initTestCase() {
    EXIGE_OK(VeskAdmin({QStringLiteral("demo"), demo_.path()}));
    umask(022);  // the password file others may read, as under the usual umask
    certificado_ = std::make_unique<CertificadoTeste>();
    QVERIFY(certificado_->criado);
}

void TstRegistroLegal::demoTemRegistroReal() {
    // Child processes inherit this mask. Under 022 a plainly created file would be 0644, so the
    // owner-only permissions checked below must come from the program itself.
    umask(022);
    BASE_TESTE(base);
    EXIGE_OK(VeskAdmin({QStringLiteral("demo"), base.pasta()}));
    // every row the demo wrote anchored in its user's file, once committed
    const QString ancora = ArquivoDeAncoras(base.pasta());
    const Execucao verificacao = VeskAdmin({QStringLiteral("verificar"), base.pasta(), QStringLiteral("--ancora"), ancora});
    EXIGE_OK(verificacao);
    const QRegularExpressionMatch integro =
        QRegularExpression(QStringLiteral("íntegro: (\\d+) registro")).match(verificacao.saida);
    // The number of intact records is taken from the output and reused below. More than 100 are
    // required so that an almost empty demo cannot pass.
    QVERIFY2(integro.hasMatch() && integro.captured(1).toInt() > 100, qPrintable(verificacao.saida));
    // The chain and the anchors must cover the same number of records as the integrity check. With
    // 250 intact records, the chain has to run from NSR 1 to 250 and the anchor file has to
    // confirm 250.
    QVERIFY2(verificacao.saida.contains(QStringLiteral("Cadeia própria do registro conferida do NSR 1 ao %1.").arg(integro.captured(1))),
             qPrintable(verificacao.saida));
    QVERIFY2(verificacao.saida.contains(
                 QStringLiteral("Âncora %1: %2 registro(s) ancorado(s) conferido(s)").arg(ancora, integro.captured(1))),
             qPrintable(verificacao.saida));
    const Execucao listar = VeskAdmin({QStringLiteral("listar"), base.pasta()});
    // The demo has one employee without a CPF. The AFD below must mention this and still end with
    // code 0.
    QVERIFY2(listar.saida.contains(QStringLiteral("Empregados sem CPF (1)")), qPrintable(listar.saida));

    QTemporaryDir saida;
    const QString de = QDate::currentDate().addMonths(-3).toString(QStringLiteral("dd/MM/yyyy"));
    const QString ate = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const Execucao afd = VeskAdmin({QStringLiteral("afd"), base.pasta(), QStringLiteral("--de"), de, QStringLiteral("--ate"), ate,
                                    QStringLiteral("--saida"), saida.path()});
    EXIGE_OK(afd);
    QVERIFY2(afd.saida.contains(QStringLiteral("sem CPF")), qPrintable(afd.saida));
    // Mode 0600. Qt reports the current user's rights beside the owner's, hence four flags for two
    // permission bits. The file name carries the employer's CNPJ as bare digits, 11222333000181.
    QCOMPARE(QFileInfo(saida.filePath(QStringLiteral("AFD0000000000000000011222333000181REP_P.txt"))).permissions(),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    const QByteArray arquivo = Le(saida.filePath(QStringLiteral("AFD0000000000000000011222333000181REP_P.txt")));
    QVERIFY(arquivo.endsWith("\r\n"));
    QList<QByteArray> linhas = arquivo.split('\n');
    // The file ends in a line feed, so the split leaves an empty last piece that is not a line.
    linhas.removeLast();
    // Line length by record type, without the CRLF. The type is the tenth character, after nine
    // digits of NSR.
    const QMap<char, int> tamanhos{{'1', 302}, {'2', 331}, {'5', 118}, {'7', 137}};
    QMap<char, int> contagem;
    // Stops before the last two lines, the trailer and the signature line, which have their own
    // layouts and are checked after the loop.
    for (qsizetype i = 0; i + 2 < linhas.size(); ++i) {
        QVERIFY(linhas[i].endsWith('\r'));
        const QByteArray linha = linhas[i].chopped(1);
        // A type missing from the map gives an expected length of 0, so an unknown record fails
        // here too.
        QCOMPARE(linha.size(), tamanhos.value(linha[9]));
        if (i > 0) QCOMPARE(linha.left(9).toLongLong(), i);  // the whole journal: NSR 1, 2, 3 ...
        ++contagem[linha[9]];
    }
    const QByteArray trailer = linhas[linhas.size() - 2].chopped(1);
    QCOMPARE(trailer.size(), 64);
    // The trailer repeats the totals in nine-digit fields: type 7 at offset 54 and type 5 at
    // offset 36. They must match what the loop counted.
    QCOMPARE(trailer.mid(54, 9).toInt(), contagem.value('7'));
    QCOMPARE(trailer.mid(36, 9).toInt(), contagem.value('5'));
    QCOMPARE(contagem.value('2'), 1);
    // The line that announces the detached signature is present, padded with blanks to 100
    // characters, even though this run was given no certificate.
    QCOMPARE(linhas.last().chopped(1), QByteArray("ASSINATURA_DIGITAL_EM_ARQUIVO_P7S").leftJustified(100, ' '));
    // COUNT of a column skips nulls, so the sum counts filled punch times and not rows: a day with
    // only ENTRADA1 and SAIDA1 adds two. It must equal the number of type 7 records in the AFD.
    const QString batidas = QStringLiteral("SELECT COUNT(ENTRADA1) + COUNT(SAIDA1) + COUNT(ENTRADA2) + COUNT(SAIDA2) + "
                                         "COUNT(EXTRA1) + COUNT(EXTRA2) FROM PONTOS");
    QCOMPARE(base.texto(batidas).toInt(), contagem.value('7'));
}

void TstRegistroLegal::verificarAchaAQuebra() {
    QTemporaryDir pasta;
    EXIGE_OK(VeskAdmin({QStringLiteral("demo"), pasta.path()}));
    const QString arquivo = pasta.filePath(QStringLiteral("vesk.sqlite"));
    // sqlite3 changes the CPF of one record and leaves its stored hash alone, so the hash computed
    // again from the fields of NSR 40 no longer matches. The trigger is dropped first, in the same
    // command.
    EXIGE_OK(Executa(QStringLiteral("sqlite3"), {arquivo, QStringLiteral("DROP TRIGGER DIARIO_PONTO_SEM_ALTERACAO; "
                                                                          "UPDATE DIARIO_PONTO SET CPF = '52998224725' WHERE NSR = 40")}));
    const Execucao verificacao = VeskAdmin({QStringLiteral("verificar"), pasta.path()});
    QCOMPARE(verificacao.codigo, 1);
    // The message has to name the altered record, not merely report that the journal is broken.
    QVERIFY2(verificacao.erro.contains(QStringLiteral("NSR 40: o código hash")), qPrintable(verificacao.erro));
}

// The journal's table dropped beside the demo's punches: verificar calls it broken, nothing
// makes an empty one in its place, and only diario-novo with a reason starts another.
void TstRegistroLegal::diarioApagadoSoRecomecaComMotivo() {
    QTemporaryDir pasta;
    EXIGE_OK(VeskAdmin({QStringLiteral("demo"), pasta.path()}));
    const QString arquivo = pasta.filePath(QStringLiteral("vesk.sqlite"));
    // Only the journal goes. The punches stay in PONTOS, and they are what tells a deleted journal
    // from a database that never had one.
    EXIGE_OK(Executa(QStringLiteral("sqlite3"), {arquivo, QStringLiteral("DROP TABLE DIARIO_PONTO")}));
    const QStringList verificar{QStringLiteral("verificar"), pasta.path()};
    Execucao execucao = VeskAdmin(verificar);
    QCOMPARE(execucao.codigo, 1);
    QVERIFY2(execucao.erro.contains(QStringLiteral("foi apagado desta base de dados")), qPrintable(execucao.erro));
    QCOMPARE(VeskAdmin(verificar).codigo, 1);  // still broken: the check made nothing

    const QStringList diarioNovo{QStringLiteral("diario-novo"), pasta.path()};
    execucao = VeskAdmin(diarioNovo);
    QVERIFY(execucao.codigo != 0);
    QVERIFY2(execucao.erro.contains(QStringLiteral("--motivo")), qPrintable(execucao.erro));
    // A reason of two lines is refused as well. Neither refusal may create the table: the run with
    // a valid reason would then fail because the journal exists.
    execucao = VeskAdmin(diarioNovo + QStringList{QStringLiteral("--motivo"), QStringLiteral("linha 1\nlinha 2")});
    QVERIFY2(execucao.erro.contains(QStringLiteral("uma linha só")), qPrintable(execucao.erro));
    const QStringList comMotivo = diarioNovo + QStringList{QStringLiteral("--motivo"), QStringLiteral("tabela apagada na manutenção"),
                                                          QStringLiteral("--responsavel"), QStringLiteral("Ana")};
    EXIGE_OK(VeskAdmin(comMotivo));
    execucao = VeskAdmin(verificar);
    EXIGE_OK(execucao);
    // The restart stays visible: verificar ends with code 0, yet shows who restarted the journal
    // and why, and calls the new one empty although the demo's punches are still there.
    QVERIFY2(execucao.saida.contains(QStringLiteral("iniciado de novo em ")) && execucao.saida.contains(QStringLiteral(" por Ana ")) &&
                 execucao.saida.contains(QStringLiteral("Motivo: tabela apagada na manutenção")) &&
                 execucao.saida.contains(QStringLiteral("vazio")),
             qPrintable(execucao.saida));
    // The same command a second time is refused, since a journal that exists must not be replaced,
    // whatever the reason given.
    execucao = VeskAdmin(comMotivo);
    QVERIFY2(execucao.codigo != 0 && execucao.erro.contains(QStringLiteral("existe: não há o que recriar")), qPrintable(execucao.erro));
}

// A punch chained the way earlier releases did (the hash over its seconds, no hash of the
// journal's own chain) before the demo's journal: verificar accepts it and says so, the
// own chain starting after it.
void TstRegistroLegal::verificarContaHashesComSegundos() {
    QTemporaryDir pasta;
    // The tables must exist before the record is inserted by hand, and the record must be there
    // before the demo runs, so that the demo's own records follow it.
    EXIGE_OK(VeskAdmin({QStringLiteral("criar"), pasta.path()}));
    const QString arquivo = pasta.filePath(QStringLiteral("vesk.sqlite"));
    const QByteArray momento = "2030-01-02T08:03:12-0300";
    // The hashed text is built from the values inserted below: NSR in nine digits, type 7, the
    // moment, twelve zeros, the moment again as the time of recording, then collector "03" and
    // offline flag "0" joined as "030". Changing a value in only one of the two places breaks the
    // hash.
    const QByteArray hash = QCryptographicHash::hash(QByteArray("000000001") + '7' + momento + QByteArray(12, '0') + momento + "030",
                                                     QCryptographicHash::Sha256).toHex();
    // Both time columns take %1, so the punch and its recording share one moment, as the hash
    // assumes.
    EXIGE_OK(Executa(QStringLiteral("sqlite3"), {arquivo, QStringLiteral(
        "INSERT INTO DIARIO_PONTO (NSR,TIPO,COD_USUARIO,DIA,DATA_HORA,GRAVACAO,COLETOR,OFFLINE,MARCACAO,HASH_SHA256) "
        "VALUES (1,7,1,'2030-01-02','%1','%1','03',0,0,'%2')").arg(QString::fromLatin1(momento), QString::fromLatin1(hash))}));
    EXIGE_OK(VeskAdmin({QStringLiteral("demo"), pasta.path()}));
    const Execucao verificacao = VeskAdmin({QStringLiteral("verificar"), pasta.path()});
    EXIGE_OK(verificacao);
    // One record of the older form is counted apart, and the journal's own chain is checked from
    // NSR 2, the first one the demo wrote.
    QVERIFY2(verificacao.saida.contains(QStringLiteral("íntegro")) &&
                 verificacao.saida.contains(QStringLiteral("\n1 marcação(ões) gravada(s) antes")) &&
                 verificacao.saida.contains(QStringLiteral("Cadeia própria do registro conferida do NSR 2 ao ")),
             qPrintable(verificacao.saida));
}

// The certificate is opened first: a wrong password writes nothing, not even the output
// folder, and leaves an earlier AFD and its signature as they were.
void TstRegistroLegal::verificarSemTabelas_data() {
    QTest::addColumn<bool>("vazio");  // a file of no bytes, or an SQLite database without tables
    QTest::newRow("arquivo de zero bytes") << true;
    QTest::newRow("base sem tabelas") << false;
}

// Nothing is created by a check: the missing tables are named and the file keeps none.
void TstRegistroLegal::verificarSemTabelas() {
    QFETCH(bool, vazio);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("vesk.sqlite"));
    // SQLite takes a file of no bytes as an empty database. In the other case, setting
    // user_version makes sqlite3 write a real database header without creating a table.
    if (vazio) Grava(arquivo, QByteArray());
    else EXIGE_OK(Executa(QStringLiteral("sqlite3"), {arquivo, QStringLiteral("PRAGMA user_version = 1")}));
    const Execucao verificacao = VeskAdmin({QStringLiteral("verificar"), pasta.path()});
    QCOMPARE(verificacao.codigo, 1);
    QVERIFY2(verificacao.erro.contains(QStringLiteral("não tem as tabelas PONTOS, PONTOCONF, USUARIOS, FERIADOS: crie-as com "
                                                      "\"vesk-admin criar\"")),
             qPrintable(verificacao.erro));
    // sqlite_master lists indexes and triggers as well as tables, so 0 means that the check
    // created no object of any kind.
    const Execucao tabelas = Executa(QStringLiteral("sqlite3"), {arquivo, QStringLiteral("SELECT COUNT(*) FROM sqlite_master")});
    QCOMPARE(tabelas.saida.trimmed(), QStringLiteral("0"));

    EXIGE_OK(VeskAdmin({QStringLiteral("criar"), pasta.path()}));  // as the message says
    const Execucao depois = VeskAdmin({QStringLiteral("verificar"), pasta.path()});
    EXIGE_OK(depois);
    QVERIFY2(depois.saida.contains(QStringLiteral("Registro de ponto vazio")), qPrintable(depois.saida));
}

void TstRegistroLegal::assinaturaCades() {
    umask(022);
    QTemporaryDir pasta, saida;
    EXIGE_OK(VeskAdmin({QStringLiteral("demo"), pasta.path()}));
    const CertificadoTeste teste;
    QVERIFY(teste.criado);
    const QString &senha = teste.senha, &certificado = teste.certificado;
    // The output folder does not exist yet, so its absence later proves that nothing was written.
    // The list ends in --senha-arquivo so that each run only appends the file it wants to try.
    const QStringList afd = ArgumentosAfd(pasta.path(), saida.filePath(QStringLiteral("afd")), teste.p12) + QStringList{QStringLiteral("--senha-arquivo")};
    const QString errada = saida.filePath(QStringLiteral("errada.txt"));
    Grava(errada, "outra\n");
    const Execucao recusada = VeskAdmin(afd + QStringList{errada});
    QCOMPARE(recusada.codigo, 1);
    QVERIFY2(recusada.erro.contains(QStringLiteral("senha errada")), qPrintable(recusada.erro));
    QVERIFY(!QFileInfo::exists(saida.filePath(QStringLiteral("afd"))));

    // The same arguments with the right password succeed, so the refusal above was due to the
    // password alone.
    EXIGE_OK(VeskAdmin(afd + QStringList{senha}));
    const QString arquivo = saida.filePath(QStringLiteral("afd/AFD0000000000000000011222333000181REP_P.txt"));
    QVERIFY(QFile::exists(arquivo + QStringLiteral(".p7s")));
    for (const QString& gravado : {arquivo, arquivo + QStringLiteral(".p7s")})
        QCOMPARE(QFileInfo(gravado).permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    // The folder that the program creates is 0700, closed to others like the files in it.
    QCOMPARE(QFileInfo(saida.filePath(QStringLiteral("afd"))).permissions(),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);

    // State after the good run, to be compared once a wrong password has been tried on the same
    // folder.
    const QByteArray afdAntes = Le(arquivo), p7sAntes = Le(arquivo + QStringLiteral(".p7s"));
    struct stat antes {}, depois {};
    QCOMPARE(stat(QFile::encodeName(arquivo).constData(), &antes), 0);
    QCOMPARE(VeskAdmin(afd + QStringList{errada}).codigo, 1);
    QCOMPARE(Le(arquivo), afdAntes);
    QCOMPARE(Le(arquivo + QStringLiteral(".p7s")), p7sAntes);
    QCOMPARE(stat(QFile::encodeName(arquivo).constData(), &depois), 0);
    // Replacing the file through a temporary one and a rename would keep the name and possibly the
    // bytes, but give it another inode.
    QCOMPARE(depois.st_ino, antes.st_ino);  // not written again, not even the same bytes
    QCOMPARE(QDir(saida.filePath(QStringLiteral("afd"))).entryList(QDir::Files).size(), 2);  // no temporary file left
    // The signature does not contain the AFD, so openssl gets it through -content, and -binary
    // keeps it from converting line endings before hashing. The test's own certificate serves as
    // the trusted root. The verified content, which openssl would print, is discarded.
    EXIGE_OK(Executa(QStringLiteral("openssl"), {QStringLiteral("cms"), QStringLiteral("-verify"), QStringLiteral("-binary"),
                                                 QStringLiteral("-inform"), QStringLiteral("DER"), QStringLiteral("-in"),
                                                 arquivo + QStringLiteral(".p7s"), QStringLiteral("-content"), arquivo,
                                                 QStringLiteral("-CAfile"), certificado, QStringLiteral("-out"), QStringLiteral("/dev/null")}));
    const Execucao estrutura = Executa(QStringLiteral("openssl"), {QStringLiteral("cms"), QStringLiteral("-cmsout"), QStringLiteral("-print"),
                                                                   QStringLiteral("-inform"), QStringLiteral("DER"), QStringLiteral("-in"),
                                                                   arquivo + QStringLiteral(".p7s")});
    // This signed attribute ties the signature to the signer's certificate; CAdES requires it,
    // while a plain CMS signature verifies without it.
    QVERIFY2(estrutura.saida.contains(QStringLiteral("signingCertificateV2")), qPrintable(estrutura.saida.left(2000)));
    QVERIFY(estrutura.saida.contains(QStringLiteral("eContent: <ABSENT>")));  // detached
}

// The password typed at the prompt, or the program ended there by Ctrl-C or a signal: the
// prompt turns the echo off, and the terminal has it back whatever the end.
void TstRegistroLegal::senhaNoTerminal_data() {
    QTest::addColumn<QByteArray>("digitado");
    QTest::addColumn<int>("sinal");      // sent to the program at the prompt; 0 none
    QTest::addColumn<int>("terminouPor");  // the signal that ended it; 0 for exit code 0
    QTest::newRow("senha digitada") << QByteArrayLiteral("segredo do teste\n") << 0 << 0;
    // The byte goes through the terminal, which turns it into SIGINT, so the prompt may switch off
    // the echo but not the terminal's signal keys. The two rows below send their signal straight
    // to the process.
    QTest::newRow("Ctrl-C") << QByteArrayLiteral("\x03") << 0 << int(SIGINT);
    QTest::newRow("SIGTERM") << QByteArray() << int(SIGTERM) << int(SIGTERM);
    QTest::newRow("SIGHUP") << QByteArray() << int(SIGHUP) << int(SIGHUP);
}

void TstRegistroLegal::senhaNoTerminal() {
    QFETCH(QByteArray, digitado);
    QFETCH(int, sinal);
    QFETCH(int, terminouPor);
    QTemporaryDir saida;
    // No password file is given, so the program has to ask at the terminal.
    NoTerminal terminal(ArgumentosAfd(demo_.path(), saida.filePath(QStringLiteral("afd")), certificado_->p12));
    // Waiting for the prompt comes first: text typed earlier could be echoed before the program
    // turns the echo off, and a signal could arrive before there is anything to restore.
    QVERIFY2(terminal.Espera(QByteArrayLiteral("Senha do certificado: ")), terminal.Escrito().constData());
    QVERIFY2(!terminal.Eco(), qPrintable(terminal.Modo()));
    if (!digitado.isEmpty()) terminal.Digita(digitado);
    if (sinal) terminal.Sinal(sinal);
    const int status = terminal.Fim();
    if (terminouPor) {
        // The program must end by the signal itself, not with an exit code of its own, so that
        // whoever started it can see what stopped it. Restoring the terminal therefore has to
        // happen before it dies.
        QVERIFY2(WIFSIGNALED(status), terminal.Escrito().constData());
        QCOMPARE(WTERMSIG(status), terminouPor);
    } else {
        QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, terminal.Escrito().constData());
        QVERIFY(terminal.Escrito().contains("Assinatura: "));
    }
    QVERIFY2(!terminal.Escrito().contains("segredo"), terminal.Escrito().constData());
    // Checked after the program has ended, for the typed password and for each signal alike.
    QVERIFY2(terminal.Eco(), qPrintable(terminal.Modo()));
}

// The first line of the file is the password; a file others than its owner may read is
// used, with a warning.
void TstRegistroLegal::arquivoDeSenha_data() {
    QTest::addColumn<QByteArray>("conteudo");  // empty: the file does not exist
    QTest::addColumn<int>("permissoes");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("erro");  // in the error output; empty: nothing there
    const QString aviso = QStringLiteral("Aviso: o arquivo de senha");
    QTest::newRow("só o dono lê") << QByteArrayLiteral("segredo do teste\nsegunda linha") << 0600 << 0 << QString();
    // The carriage return is dropped along with the line feed, and a file that its owner can only
    // read is enough.
    QTest::newRow("sem fim de linha, CRLF") << QByteArrayLiteral("segredo do teste\r\n") << 0400 << 0 << QString();
    // %1 stays in the row as text: the path is known only inside the test, which fills it in.
    QTest::newRow("outros leem") << QByteArrayLiteral("segredo do teste\n") << 0644 << 0 << aviso + QStringLiteral(" \"%1\" pode ser lido por outros usuários (permissões 644)");
    QTest::newRow("o grupo lê") << QByteArrayLiteral("segredo do teste") << 0640 << 0 << aviso;
    QTest::newRow("senha errada") << QByteArrayLiteral("outra\n") << 0600 << 1 << QStringLiteral("senha errada");
    // Empty content means that no file is written, so the mode 0 of this row is not used.
    QTest::newRow("não existe") << QByteArray() << 0 << 1 << QStringLiteral("Não foi possível ler \"%1\"");
}

void TstRegistroLegal::arquivoDeSenha() {
    QFETCH(QByteArray, conteudo);
    QFETCH(int, permissoes);
    QFETCH(int, codigo);
    QFETCH(QString, erro);
    QTemporaryDir saida;
    const QString senha = saida.filePath(QStringLiteral("senha"));
    if (!conteudo.isEmpty()) {
        Grava(senha, conteudo);
        // The mode is set explicitly after writing, because the one given at creation depends on
        // the umask.
        QCOMPARE(chmod(QFile::encodeName(senha).constData(), static_cast<mode_t>(permissoes)), 0);
    }
    const Execucao e = VeskAdmin(ArgumentosAfd(demo_.path(), saida.filePath(QStringLiteral("afd")), certificado_->p12) +
                                 QStringList{QStringLiteral("--senha-arquivo"), senha});
    QCOMPARE(e.codigo, codigo);
    // The output folder must exist exactly when the run succeeds: a warning about permissions does
    // not stop the AFD, while a wrong or unreadable password stops it before anything is written.
    QCOMPARE(QFileInfo::exists(saida.filePath(QStringLiteral("afd"))), codigo == 0);
    // Warnings from the Qt library depend on the machine, so they are removed first; otherwise the
    // rows that expect no error output could fail for reasons unrelated to passwords.
    const QString saidaDeErros = QString(e.erro).remove(QRegularExpression(QStringLiteral("vesk-admin: aviso da biblioteca Qt: [^\n]*\n")));
    if (erro.isEmpty())
        QVERIFY2(saidaDeErros.isEmpty(), qPrintable(saidaDeErros));
    else
        QVERIFY2(saidaDeErros.contains(erro.arg(senha)), qPrintable(saidaDeErros));
}

// Nested guards may end in any order; the last one makes the process dumpable again.
void TstRegistroLegal::processoSemDump() {
    // The guards act on this test process itself, so it must start as dumpable for the later
    // values to mean anything.
    QCOMPARE(prctl(PR_GET_DUMPABLE), 1);
    auto primeiro = std::make_unique<ProcessoSemDump>();
    QCOMPARE(prctl(PR_GET_DUMPABLE), 0);
    auto segundo = std::make_unique<ProcessoSemDump>();
    // The first guard ends while the second is alive. If each one simply put back the value it
    // found, this would restore 1 too early; the state has to last until no guard is left.
    primeiro.reset();
    QCOMPARE(prctl(PR_GET_DUMPABLE), 0);
    segundo.reset();
    QCOMPARE(prctl(PR_GET_DUMPABLE), 1);
}

void TstRegistroLegal::comprovantesEmPdf() {
    umask(022);
    QTemporaryDir pasta;
    EXIGE_OK(VeskAdmin({QStringLiteral("demo"), pasta.path()}));
    const QString pdf = pasta.filePath(QStringLiteral("comprovantes.pdf"));
    // 2400 hours reach 100 days back, far enough for the employee's receipts to fill more than one
    // page.
    EXIGE_OK(VeskAdmin({QStringLiteral("comprovantes"), pasta.path(), QStringLiteral("--codigo"), QStringLiteral("2"),
                        QStringLiteral("--horas"), QStringLiteral("2400"), QStringLiteral("--saida"), pdf}));
    // Only page 1 is extracted, so each text searched for below has to be on the first page. The
    // final "-" sends the text to standard output.
    const Execucao texto = Executa(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                                 QStringLiteral("1"), pdf, QStringLiteral("-")});
    EXIGE_OK(texto);
    // The NSR is matched by its leading zeros alone, so the test does not depend on which punch
    // comes first.
    for (const QString& trecho : {QStringLiteral("Comprovante de Registro de Ponto do Trabalhador"),
                                  QStringLiteral("Empresa de Demonstração Ltda"), QStringLiteral("CNPJ 11.222.333/0001-81"),
                                  QStringLiteral("João Carlos da Silva"), QStringLiteral("NSR: 0000000"),
                                  QStringLiteral("Código hash (SHA-256)")})
        QVERIFY2(texto.saida.contains(trecho), qPrintable(trecho + QStringLiteral(" em: ") + texto.saida));
    const Execucao paginas = Executa(QStringLiteral("pdfinfo"), {pdf});
    // The text copies pdfinfo's own column spacing. The line feed after the 1 ties the match to
    // exactly one page, so 10 or more pages do not match.
    QVERIFY2(!paginas.saida.contains(QStringLiteral("Pages:          1\n")), qPrintable(paginas.saida));
    QCOMPARE(QFileInfo(pdf).permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

void TstRegistroLegal::importaEmpregados() {
    QTemporaryDir pasta;
    EXIGE_OK(VeskAdmin({QStringLiteral("criar"), pasta.path()}));
    EXIGE_OK(VeskAdmin({QStringLiteral("usuario"), QStringLiteral("adicionar"), pasta.path(), QStringLiteral("--codigo"),
                        QStringLiteral("7"), QStringLiteral("--nome"), QStringLiteral("Ana Souza")}));
    const QString csv = pasta.filePath(QStringLiteral("empregados.csv"));
    Grava(csv, "codigo;cpf;admissao;cargo\n7;111.444.777-35;02/01/2024;Caixa\n8;111.444.777-36;;\n");
    const Execucao recusada = VeskAdmin({QStringLiteral("importar-empregados"), pasta.path(), csv});
    QCOMPARE(recusada.codigo, 1);
    QVERIFY2(recusada.erro.contains(QStringLiteral("linha 3")), qPrintable(recusada.erro));
    QVERIFY(!VeskAdmin({QStringLiteral("empregado"), QStringLiteral("listar"), pasta.path()}).saida.contains(QStringLiteral("111.444")));

    // A cargo whose bytes are not UTF-8, and one with a mark that turns the direction of the text.
    Grava(csv, "codigo,cpf,admissao,cargo\n7,111.444.777-35,02/01/2024,Caix\xE1\n7,,,\"Ger\xE2\x80\xAE" "ente\"\n");
    const Execucao cargosRuins = VeskAdmin({QStringLiteral("importar-empregados"), pasta.path(), csv});
    QCOMPARE(cargosRuins.codigo, 1);
    // Both lines are reported in one run, so an encoding error in one line does not hide the
    // problem in the next.
    for (const QString& trecho : {QStringLiteral("linha 2: a coluna cargo não é texto UTF-8 válido"),
                                  QStringLiteral("linha 3: O cargo tem um caractere que muda a direção do texto (U+202E)")})
        QVERIFY2(cargosRuins.erro.contains(trecho), qPrintable(cargosRuins.erro));
    QVERIFY(!VeskAdmin({QStringLiteral("empregado"), QStringLiteral("listar"), pasta.path()}).saida.contains(QStringLiteral("111.444")));

    // The good line again, now alone and separated by commas instead of semicolons; the import
    // accepts either.
    Grava(csv, "codigo,cpf,admissao,cargo\n7,111.444.777-35,02/01/2024,Caixa\n");
    EXIGE_OK(VeskAdmin({QStringLiteral("importar-empregados"), pasta.path(), csv}));
    const Execucao lista = VeskAdmin({QStringLiteral("empregado"), QStringLiteral("listar"), pasta.path()});
    QVERIFY2(lista.saida.contains(QStringLiteral("111.444.777-35")) && lista.saida.contains(QStringLiteral("Caixa")),
             qPrintable(lista.saida));
    // The employee is removed only after the list has confirmed the import, so that both steps are
    // in the journal when it is verified.
    EXIGE_OK(VeskAdmin({QStringLiteral("empregado"), QStringLiteral("remover"), pasta.path(), QStringLiteral("--codigo"), QStringLiteral("7")}));
    const Execucao verificacao = VeskAdmin({QStringLiteral("verificar"), pasta.path()});
    // The count covers the whole test: it fits one record for the import and one for the removal,
    // with none from the two refused files. Removing an employee does not take the earlier record
    // out of the journal.
    QVERIFY2(verificacao.saida.contains(QStringLiteral("2 registro(s)")), qPrintable(verificacao.saida));
}

VOZER_TESTE_MAIN(TstRegistroLegal)
#include "tst_registro_legal.moc"
