// The AFD file: known answers of its CRC, the length of every record, the CPF and CNPJ
// check digits, and a small database's whole file against one written by an independent
// few-line Python writer (hashlib for the chain).

#include "CenarioPonto.h"
#include "EmpregadorTeste.h"
#include "record/ArquivoAfd.h"
#include "record/CadastroDoRegistro.h"
#include "record/Documentos.h"
#include "record/RepositorioDiario.h"
#include "store/Conexao.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

namespace {

// Brazil has kept -03:00 all year since 2019.
const bool fusoFixado = [] {
    // Runs while static objects are initialised, before main, so the zone is set before a test
    // turns a local time into text. The expected strings below carry -0300 and would differ on a
    // machine in another zone.
    qputenv("TZ", "America/Sao_Paulo");
    return true;
}();

// Takes the case as JSON on stdin and writes the whole file to stdout. n pads on the left with
// zeros but turns an empty text into blanks, which is how an absent cno comes out, while `r['cpf']
// or 0` gives twelve zeros. m keeps 17 characters, puts 00 for the seconds and takes the offset
// from position 19. Types 2 and 5 end in a CRC; type 7 ends in a SHA-256 over its own fields plus
// the previous punch's hash in hex, so one wrong punch changes all those after it. The literal is
// raw, so \r\n reaches Python as an escape.
const char* const EscritorPython = R"PY(
import hashlib, json, sys
d = json.load(sys.stdin)
def crc(b):
    c = 0
    for x in b:
        c ^= x
        for _ in range(8):
            c = (c >> 1) ^ 0x8408 if c & 1 else c >> 1
    return b'%04X' % c
def n(v, w): return str(v).rjust(w, '0').encode() if str(v) else b' ' * w
def a(v, w): return v.encode('latin-1')[:w].ljust(w)
def m(t): return t[:17].encode() + b'00' + t[19:].encode()
e = d['empregador']
linhas = [b'000000000' b'1' + n(e['tipo'], 1) + n(e['doc'], 14) + n(e['cno'], 14) + a(e['nome'], 150)
          + n(e['registro'], 17) + d['de'].encode() + d['ate'].encode() + m(d['geracao']) + b'003'
          + n(1, 1) + n(e['dev'], 14) + b' ' * 30]
linhas[0] += crc(linhas[0])
anterior, cont = '', {2: 0, 5: 0, 7: 0}
for r in d['registros']:
    t = r['tipo']; cont[t] += 1
    if t == 2:
        l = n(r['nsr'], 9) + b'2' + m(r['gravacao']) + n(e['resp'], 14) + n(e['tipo'], 1) + n(e['doc'], 14) + n(e['cno'], 14) + a(e['nome'], 150) + a(e['local'], 100)
        l += crc(l)
    elif t == 5:
        l = n(r['nsr'], 9) + b'5' + m(r['gravacao']) + r['op'].encode() + n(r['cpf'] or 0, 12) + a(r['nome'], 52) + b'    ' + n(e['resp'], 11)
        l += crc(l)
    else:
        l = n(r['nsr'], 9) + b'7' + m(r['marcacao']) + n(r['cpf'] or 0, 12) + m(r['gravacao']) + b'030'
        anterior = hashlib.sha256(l + anterior.encode()).hexdigest()
        l += anterior.encode()
    linhas.append(l)
linhas.append(b'999999999' + n(cont[2], 9) + n(0, 9) * 2 + n(cont[5], 9) + n(0, 9) + n(cont[7], 9) + b'9')
linhas.append(b'ASSINATURA_DIGITAL_EM_ARQUIVO_P7S'.ljust(100))
sys.stdout.buffer.write(b''.join(l + b'\r\n' for l in linhas))
)PY";

// Holds the keys the Python writer reads for all three types; the caller inserts op, cpf and nome
// for type 5, marcacao and cpf for type 7.
QJsonObject Registro(int nsr, int tipo, const QString& gravacao) {
    return {{QStringLiteral("nsr"), nsr}, {QStringLiteral("tipo"), tipo}, {QStringLiteral("gravacao"), gravacao}};
}

// Pads each part to two digits and keeps the seconds: Momento(7, 0, 41) is
// 2026-03-02T07:00:41-0300. Cutting to the minute is left to the Python writer.
QString Momento(int hora, int minuto, int segundo = 0) {
    return QStringLiteral("2026-03-02T%1:%2:%3-0300")
        .arg(hora, 2, 10, QLatin1Char('0')).arg(minuto, 2, 10, QLatin1Char('0')).arg(segundo, 2, 10, QLatin1Char('0'));
}

}  // namespace

// The early tests call the record builders directly with rows made in memory; the last two go
// through EscreveAfd and read the file back from disk. Qt Test pairs each slot with the one of the
// same name ending in _data, and the columns added there must match the QFETCH names and types.
class TstRegistroAfd : public QObject {
    Q_OBJECT

private slots:
    void crcKermit();
    void tamanhoDosRegistros_data();
    void tamanhoDosRegistros();
    void marcacaoComSegundos_data();
    void marcacaoComSegundos();
    void documentos_data();
    void documentos();
    void arquivoInteiroComoOEscritorIndependente_data() { AdicionaMotores(); }
    void arquivoInteiroComoOEscritorIndependente();
    void linhasComoOsRegistrosDoDiario_data();
    void linhasComoOsRegistrosDoDiario();
};

void TstRegistroAfd::crcKermit() {
    // 0x2189 is the well-known check value of CRC-16/KERMIT for these nine digits.
    QCOMPARE(Afd::Crc16Kermit("123456789"), quint16(0x2189));
    QCOMPARE(Afd::TextoCrc("123456789"), QByteArray("2189"));
    // With no input the register stays at its initial zero, and the text still has four digits.
    QCOMPARE(Afd::TextoCrc(""), QByteArray("0000"));
}

void TstRegistroAfd::tamanhoDosRegistros_data() {
    QTest::addColumn<QByteArray>("registro");
    QTest::addColumn<int>("tamanho");
    RegistroDiario r;
    r.nsr = 123456789;
    r.gravacao = QStringLiteral("2026-03-02T08:03:12-0300");
    r.dataHora = r.gravacao;
    r.cpf = QStringLiteral("11144477735");
    // 58 characters repeated to 290, longer than the name fields of 150 and 52 and the place field
    // of 100, so they must be cut. The ŝ, which Latin-1 lacks, would change the length if it were
    // written as more than one byte.
    r.nome = QStringLiteral("Nome muito comprido com acentuação, ß e ŝ fora do Latin-1 ").repeated(5);
    r.local = r.nome;
    r.documento = QStringLiteral("11222333000181");
    r.cpfResponsavel = QStringLiteral("52998224725");
    r.operacao = QStringLiteral("I");
    r.coletor = QStringLiteral("03");
    r.hash = QString(64, u'a');
    CabecalhoAfd c;
    c.documento = r.documento;
    c.nome = r.nome;
    c.inicio = c.fim = QDate(2026, 3, 2);
    c.geracao = QDateTime(QDate(2026, 3, 2), QTime(10, 0));
    // A row with nothing filled in must still give a full-width record, because readers find the
    // fields by position.
    RegistroDiario vazio;
    // 298 bytes of fields and 4 of CRC.
    QTest::newRow("cabeçalho") << Afd::Cabecalho(c) << 302;
    QTest::newRow("cabeçalho vazio") << Afd::Cabecalho(CabecalhoAfd{}) << 302;
    // 9 + 1 + 24 + 14 + 1 + 14 + 14 + 150 + 100 = 327 bytes of fields, then 4 of CRC.
    QTest::newRow("empregador") << Afd::Empregador(r) << 331;
    QTest::newRow("empregador vazio") << Afd::Empregador(vazio) << 331;
    // 9 + 1 + 24 + 1 + 12 + 52 + 4 + 11 = 114 bytes of fields, then 4 of CRC.
    QTest::newRow("empregado") << Afd::Empregado(r) << 118;
    // 73 bytes of fields and 64 hex digits of hash, with no CRC.
    QTest::newRow("marcação") << Afd::Marcacao(r) << 137;
    QTest::newRow("marcação sem CPF") << Afd::Marcacao(vazio) << 137;
    QTest::newRow("trailer") << Afd::Trailer({1, 22, 333}) << 64;
}

void TstRegistroAfd::tamanhoDosRegistros() {
    QFETCH(QByteArray, registro);
    QFETCH(int, tamanho);
    QCOMPARE(registro.size(), tamanho);
    // The sizes leave out the line end: whoever writes the file adds CR LF after each record.
    QVERIFY(!registro.contains('\r') && !registro.contains('\n'));
}

// The punch record's date-time fields go to the minute whatever the journal keeps, and its
// hash covers them as written.
void TstRegistroAfd::marcacaoComSegundos_data() {
    QTest::addColumn<QString>("dataHora");
    QTest::addColumn<QString>("gravacao");
    QTest::addColumn<QString>("cpf");
    QTest::addColumn<QString>("anterior");
    QTest::addColumn<QByteArray>("campos");  // fields 1-7 as the line must hold them
    // Stands for the previous punch's hash; rows with an empty text instead are the first of a
    // chain.
    const QString hash(64, u'c');
    // The offset is kept as the journal has it, +0000, and not converted to the local zone. The
    // fields open with the NSR in nine digits and the type: 000000042 and 7.
    QTest::newRow("segundos em UTC") << QStringLiteral("2026-03-02T12:00:07+0000") << QStringLiteral("2026-03-02T12:00:08+0000")
                                     << QStringLiteral("11144477735") << QString()
                                     << QByteArray("0000000427" "2026-03-02T12:00:00+0000" "011144477735" "2026-03-02T12:00:00+0000" "030");
    // 08:03:59 becomes 08:03:00, cut and not rounded up to 08:04. The missing CPF becomes twelve
    // zeros.
    QTest::newRow("59 segundos não arredondam") << QStringLiteral("2026-03-02T08:03:59-0300") << QStringLiteral("2026-03-02T08:04:01-0300")
                                                << QString() << hash
                                                << QByteArray("0000000427" "2026-03-02T08:03:00-0300" "000000000000" "2026-03-02T08:04:00-0300" "030");
    // The two times are cut separately, so the punch stays on 2 March at 23:59:00 while its
    // recording falls on 3 March at 00:00:00.
    QTest::newRow("gravada no dia seguinte") << QStringLiteral("2026-03-02T23:59:59-0300") << QStringLiteral("2026-03-03T00:00:01-0300")
                                             << QStringLiteral("52998224725") << hash
                                             << QByteArray("0000000427" "2026-03-02T23:59:00-0300" "052998224725" "2026-03-03T00:00:00-0300" "030");
    QTest::newRow("já no minuto") << QStringLiteral("2026-03-02T08:00:00-0300") << QStringLiteral("2026-03-02T08:00:00-0300")
                                  << QStringLiteral("52998224725") << QString()
                                  << QByteArray("0000000427" "2026-03-02T08:00:00-0300" "052998224725" "2026-03-02T08:00:00-0300" "030");
}

void TstRegistroAfd::marcacaoComSegundos() {
    QFETCH(QString, dataHora);
    QFETCH(QString, gravacao);
    QFETCH(QString, cpf);
    QFETCH(QString, anterior);
    QFETCH(QByteArray, campos);
    RegistroDiario r;
    r.nsr = 42;
    r.tipo = 7;
    r.dataHora = dataHora;
    r.gravacao = gravacao;
    r.cpf = cpf;
    r.coletor = QStringLiteral("03");
    // Computed here from the expected bytes, not from the row, so a hash taken over the times with
    // their seconds would not match. The previous hash enters as hex text, not as 32 raw bytes.
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(campos + anterior.toLatin1(), QCryptographicHash::Sha256).toHex());
    QCOMPARE(Afd::HashMarcacao(r, anterior), hash);
    // The line carries the hash stored in the row, so it must be set before Linha is called.
    r.hash = hash;
    QCOMPARE(Afd::Linha(r), campos + hash.toLatin1());
}

void TstRegistroAfd::documentos_data() {
    QTest::addColumn<QString>("numero");
    QTest::addColumn<bool>("cpf");
    QTest::addColumn<bool>("valido");
    // First digit: the weights 10 to 2 sum to 295, remainder 9 by 11, and 11 - 9 = 2. Second: the
    // weights 11 to 2 sum to 347, remainder 6, giving 5.
    QTest::newRow("cpf válido") << QStringLiteral("529.982.247-25") << true << true;
    QTest::newRow("cpf dígito errado") << QStringLiteral("529.982.247-24") << true << false;
    // Eleven equal digits satisfy the check-digit sums, so they need a refusal of their own.
    QTest::newRow("cpf repetido") << QStringLiteral("111.111.111-11") << true << false;
    QTest::newRow("cpf curto") << QStringLiteral("5299822472") << true << false;
    // Eleven characters but only ten digits, so it is refused whether the letter is dropped or
    // kept.
    QTest::newRow("cpf com letra") << QStringLiteral("52998224a25") << true << false;
    // The sums are 102 and 120, with remainders 3 and 10 by 11, which give the digits 8 and 1.
    QTest::newRow("cnpj válido") << QStringLiteral("11.222.333/0001-81") << false << true;
    QTest::newRow("cnpj dígito errado") << QStringLiteral("11.222.333/0001-80") << false << false;
    // All zeros also satisfy the sums: the remainder is 0 and both check digits are 0.
    QTest::newRow("cnpj repetido") << QStringLiteral("00000000000000") << false << false;
}

void TstRegistroAfd::documentos() {
    QFETCH(QString, numero);
    QFETCH(bool, cpf);
    QFETCH(bool, valido);
    const QString digitos = SoDigitos(numero);
    QCOMPARE(cpf ? CpfValido(digitos) : CnpjValido(digitos), valido);
}

// The order of the steps decides the NSRs expected below: employer 1, employee 2, then the punches
// 3, 4 and 5. The test clock gives the recording time, and the argument of bate the time of the
// punch.
void TstRegistroAfd::arquivoInteiroComoOEscritorIndependente() {
    QVERIFY(fusoFixado);
    CENARIO_PONTO(c);
    AdicionaTurnoComercial(c.conexao());
    AdicionaUsuario(c.conexao(), Funcionario(1, 1, QStringLiteral("Ana Paula Ferreira")));
    // Never given a CPF, so that the punch goes out with zeros and the employee is listed in
    // semCpf.
    AdicionaUsuario(c.conexao(), Funcionario(2, 1, QStringLiteral("João Araújo")));
    c.carrega();
    const TDateTime dia = EncodeDate(2026, 3, 2);

    const Empregador e = PadariaDeTeste();
    c.relogio.Define(dia + HM(7, 0, 41));
    DefineEmpregador(c.base.banco().conexao(), e);
    c.relogio.Define(dia + HM(7, 5));
    DefineEmpregado(c.base.banco().conexao(), {1, QStringLiteral("11144477735"), {}, {}});
    // The 900 milliseconds must vanish: the entry expected below is 08:03:12, not 08:03:13.
    c.relogio.Define(dia + HM(8, 3, 12, 900));
    QVERIFY(c.bate(1, 0, dia, HM(8, 3, 12, 900)));
    // One second after the punch, so that the journal holds two different times for NSR 4.
    c.relogio.Define(dia + HM(8, 4, 31));
    QVERIFY(c.bate(2, 0, dia, HM(8, 4, 30)));
    c.relogio.Define(dia + HM(12, 1, 5));
    QVERIFY(c.bate(1, 1, dia, HM(12, 1, 5)));
    // The file is made the day after the period it covers; this is the generation time in the
    // header.
    c.relogio.Define(EncodeDate(2026, 3, 3) + HM(10, 0));
    // Deleted with its contents when it goes out of scope, so it must outlive the reading of the
    // file.
    QTemporaryDir saida;
    const ResultadoAfd r = EscreveAfd(c.base.banco().conexao(), QDate(2026, 3, 2), QDate(2026, 3, 2), saida.path());
    // The name joins the program's registration in 17 digits and the employer's document in 14.
    QCOMPARE(QFileInfo(r.arquivo).fileName(), QStringLiteral("AFD1234567890123456711222333000181REP_P.txt"));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(r.semCpf, (QList<QPair<int, QString>>{{2, QStringLiteral("João Araújo")}}));

    QJsonArray registros;
    registros << Registro(1, 2, Momento(7, 0, 41));
    QJsonObject empregado = Registro(2, 5, Momento(7, 5));
    empregado.insert(QStringLiteral("op"), QStringLiteral("I"));
    empregado.insert(QStringLiteral("cpf"), QStringLiteral("11144477735"));
    empregado.insert(QStringLiteral("nome"), QStringLiteral("Ana Paula Ferreira"));
    registros << empregado;
    // Each entry is the NSR, the punch's time, the CPF and the recording time, in the order the
    // loop unpacks them. NSR 4 has no CPF.
    const QList<std::tuple<int, QString, QString, QString>> marcacoes{
        {3, Momento(8, 3, 12), QStringLiteral("11144477735"), Momento(8, 3, 12)},
        {4, Momento(8, 4, 30), QString(), Momento(8, 4, 31)},
        {5, Momento(12, 1, 5), QStringLiteral("11144477735"), Momento(12, 1, 5)}};
    for (const auto& [nsr, momento, cpf, gravacao] : marcacoes) {
        QJsonObject m = Registro(nsr, 7, gravacao);
        m.insert(QStringLiteral("marcacao"), momento);
        m.insert(QStringLiteral("cpf"), cpf);
        registros << m;
    }
    const QJsonObject entrada{
        {QStringLiteral("empregador"),
         QJsonObject{{QStringLiteral("tipo"), 1}, {QStringLiteral("doc"), e.documento}, {QStringLiteral("cno"), QString()},
                     {QStringLiteral("nome"), e.nome}, {QStringLiteral("local"), e.local},
                     {QStringLiteral("registro"), e.registroPrograma}, {QStringLiteral("dev"), e.documentoDesenvolvedor},
                     {QStringLiteral("resp"), e.cpfResponsavel}}},
        {QStringLiteral("de"), QStringLiteral("2026-03-02")},
        {QStringLiteral("ate"), QStringLiteral("2026-03-02")},
        {QStringLiteral("geracao"), QStringLiteral("2026-03-03T10:00:00-0300")},
        {QStringLiteral("registros"), registros}};
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(EscritorPython)});
    QVERIFY(python.waitForStarted());
    python.write(QJsonDocument(entrada).toJson());
    // json.load reads until the end of input; with the channel left open, Python would wait until
    // the timeout.
    python.closeWriteChannel();
    QVERIFY(python.waitForFinished(30000));
    // A Python exception, such as a missing key, shows here and not as a puzzling difference
    // between files.
    QCOMPARE(python.exitCode(), 0);
    const QByteArray esperado = python.readAllStandardOutput();

    QFile arquivo(r.arquivo);
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    const QByteArray gravado = arquivo.readAll();
    // Compared line by line first, so that a failure shows the record that differs. Splitting at
    // \n leaves each \r in place, so the line ends are compared too.
    const QList<QByteArray> linhasGravadas = gravado.split('\n'), linhasEsperadas = esperado.split('\n');
    QCOMPARE(linhasGravadas.size(), linhasEsperadas.size());
    for (qsizetype i = 0; i < linhasGravadas.size(); ++i) QCOMPARE(linhasGravadas[i], linhasEsperadas[i]);
    QCOMPARE(gravado, esperado);
}

// The journal as each back end hands it over — NULL columns, names beyond ASCII, more lines
// than one block of the file — gives each row's own record, line by line.
void TstRegistroAfd::linhasComoOsRegistrosDoDiario_data() {
    AdicionaColunaMotor();
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("marcacoes");
    QTest::addColumn<QByteArray>("nomeNoArquivo");
    for (MotorTeste m : Motores()) {
        LinhaMotor(m, "nome em ASCII") << QStringLiteral("Ana Paula") << 3 << QByteArray("Ana Paula");
        // ISO-8859-1 as it is; beyond it "?" for each UTF-16 unit; control characters blank
        LinhaMotor(m, "nome fora do ASCII") << QStringLiteral("Zoë Ŝ😀\tJoão") << 3 << QByteArray("Zo\xEB" " ??? Jo\xE3o");
        // 8000 punch lines of 139 bytes, CR LF included, make about 1.1 MB.
        LinhaMotor(m, "mais linhas que um bloco") << QStringLiteral("Ana") << 8000 << QByteArray("Ana");
    }
}

// Writes the rows straight to the repository and keeps a copy of each in memory; the file, made
// from what the database gives back, must hold the same lines as those copies.
void TstRegistroAfd::linhasComoOsRegistrosDoDiario() {
    QVERIFY(fusoFixado);
    CENARIO_PONTO(c);
    QFETCH(QString, nome);
    QFETCH(int, marcacoes);
    QFETCH(QByteArray, nomeNoArquivo);
    Conexao& conexao = c.base.banco().conexao();
    c.relogio.Define(EncodeDate(2026, 3, 2) + HM(7, 0));
    Empregador e;
    e.documento = QStringLiteral("11222333000181");
    e.nome = nome;
    DefineEmpregador(conexao, e);
    QList<RegistroDiario> registros;
    // A single transaction covers the employee's row and all the punches, instead of one for each
    // of up to 8000.
    conexao.Transacao(TipoTransacao::Serializada, RepositorioDiario::ChaveDoDiario, [&] {
        const RepositorioDiario diario(conexao);
        RegistroDiario empregado;  // without CPF nor the one responsible: NULL columns
        empregado.tipo = 5;
        empregado.operacao = QStringLiteral("I");
        empregado.codUsuario = 1;
        empregado.nome = nome;
        diario.Acrescenta(empregado);
        // Copied after Acrescenta, because the line compared at the end needs the NSR, which is
        // not set here.
        registros << empregado;
        for (int i = 0; i < marcacoes; ++i) {
            RegistroDiario r;
            r.tipo = 7;
            r.codUsuario = 1 + i % 2;
            r.marcacao = i % 4;
            // One second apart from 08:00:00; the last of 8000 is at 10:13:19, still within the
            // day exported.
            r.dataHora = Afd::DataHora(QDateTime(QDate(2026, 3, 2), QTime(8, 0).addSecs(i)));
            if (i % 2 == 0) {  // the others without CPF nor collector
                r.cpf = QStringLiteral("11144477735");
                r.coletor = QStringLiteral("03");
            }
            diario.Acrescenta(r);
            registros << r;
        }
    });
    QTemporaryDir saida;
    const ResultadoAfd afd = EscreveAfd(conexao, QDate(2026, 3, 2), QDate(2026, 3, 2), saida.path());
    // Counts the punches alone; the employee's row is of type 5.
    QCOMPARE(afd.contagem.tipo7, qint64(marcacoes));
    QFile arquivo(afd.arquivo);
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = arquivo.readAll().split('\n');
    // the header, the employer, the rows, the trailer, the signature's line, nothing after the last line end
    QCOMPARE(linhas.size(), registros.size() + 5);
    // The employer's name starts after 9 + 1 + 24 + 14 + 1 + 14 + 14 = 77 bytes.
    QCOMPARE(linhas[1].mid(77, 150), nomeNoArquivo.leftJustified(150));
    // The employee's name starts after 9 + 1 + 24 + 1 + 12 = 47 bytes.
    QCOMPARE(linhas[2].mid(47, 52), nomeNoArquivo.leftJustified(52));
    // The offset of 2 skips the header and the employer's record, which DefineEmpregador wrote and
    // registros does not hold.
    for (qsizetype i = 0; i < registros.size(); ++i) QCOMPARE(linhas[i + 2], Afd::Linha(registros[i]) + '\r');
}

VOZER_TESTE_MAIN(TstRegistroAfd)
#include "tst_registro_afd.moc"
