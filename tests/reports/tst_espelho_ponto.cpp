// The treated month read from a data folder: its AEJ byte for byte against lines written
// out by hand, its original marks against the AFD's punches of the same period, the
// timesheet's CSV whole, the timesheet's PDF read back with pdftotext, and the PDFs of
// every employee written with a progress that cancels.

#include "BaseTeste.h"
#include "Cadastros.h"
#include "EmpregadorTeste.h"
#include "ExecucaoPrograma.h"
#include "RelogioTeste.h"
#include "attendance/AejDoMes.h"
#include "attendance/ApuracaoDoMes.h"
#include "data/EsquemaEstacao.h"
#include "data/EsquemaVesk.h"
#include "record/ArquivoAfd.h"
#include "record/CadastroDoRegistro.h"
#include "record/RegistrosAej.h"
#include "record/RegistrosAfd.h"
#include "record/RepositorioDiario.h"
#include "reports/EspelhoCsv.h"
#include "reports/EspelhoPdf.h"
#include "settings/Erro.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

namespace {

// Brazil has kept -03:00 all year since 2019.
const bool fusoFixado = [] {
    // Runs while the program's globals are initialized, before any test makes a local time. The
    // expected AEJ lines carry the offset -0300, which would otherwise follow the machine's own
    // zone.
    qputenv("TZ", "America/Sao_Paulo");
    return true;
}();

const QDate Inicio(2026, 12, 1), Fim(2026, 12, 3);  // Tuesday to Thursday, the 3rd a holiday
// Digits only, as the AEJ and the CSV show them; the PDF is expected to print 111.444.777-35.
const QString Cpf1 = QStringLiteral("11144477735"), Cpf2 = QStringLiteral("52998224725");

QDateTime Momento(int dia, int hora, int minuto, int segundo = 0) {
    return QDateTime(QDate(2026, 12, dia), QTime(hora, minuto, segundo));
}

// The added number is expected in the AEJ's record 01 and in the PDF's employer line.
Empregador Padaria() {
    Empregador e = PadariaDeTeste();
    e.cnoCaepf = QStringLiteral("123456789012");
    return e;
}

TUsuario Funcionario(int codigo, int turno, const QString& nome) {
    TUsuario u;
    u.Codigo = codigo;
    u.Login = QStringLiteral("u%1").arg(codigo);
    u.Nome = nome;
    u.Categoria = 0;
    u.Tipo = 1;
    u.Turno = turno;
    return u;
}

// Two employees on the commercial shift (08:00-12:00, 14:00-18:00 on weekdays), the 3rd a
// holiday: Ana's two days, João's night journey into the 2nd and a short rest after it.
struct Mes {
    // Builds the whole month in one go: tables, shift, employees, holiday, then the employer's and
    // employees' record data, then the punches. The shift comes first because both employees hold
    // its code.
    explicit Mes(MotorTeste motor, const QString& nomeAna = QStringLiteral("Ana Conceição")) : base(motor) {
        Conexao& c = base.banco().conexao();
        CriaTabelasVesk(c);
        GaranteEsquemaEstacao(c);
        const int turno = AdicionaTurnoComercial(c);
        AdicionaUsuario(c, Funcionario(1, turno, nomeAna));
        AdicionaUsuario(c, Funcionario(2, turno, QStringLiteral("João Araújo")));
        AdicionaFeriado(c, Fim, QStringLiteral("Feriado municipal"));
        // The employer and the employees are entered at 06:00 on the 1st, before the first punch
        // at 08:00.
        relogio.Define(Momento(1, 6, 0));
        DefineEmpregador(c, Padaria());
        DefineEmpregado(c, {1, Cpf1, QDate(2024, 3, 1), QStringLiteral("Padeira")});
        DefineEmpregado(c, {2, Cpf2, QDate(2025, 7, 15), QStringLiteral("Forneiro")});
        // The seconds 31 and 59 are there to show that times are cut to the minute: 08:00:31 and
        // 12:00:59 are expected as 08:00 and 12:00, where rounding would give 08:01 and 12:01.
        // João's 05:00 is stored after Ana's 07:55 of the same day, so the records aren't in order
        // of time.
        for (const auto& [codigo, momento] : QList<QPair<int, QDateTime>>{
                 {1, Momento(1, 8, 0, 31)}, {1, Momento(1, 12, 0)}, {1, Momento(1, 13, 0)}, {1, Momento(1, 17, 5)},
                 {2, Momento(1, 22, 0)}, {1, Momento(2, 7, 55)}, {2, Momento(2, 5, 0)}, {1, Momento(2, 12, 0, 59)},
                 {2, Momento(2, 13, 0)}, {2, Momento(2, 17, 0)}})
            Bate(codigo, momento);
        // The clock ends up after the period, at the moment the tests use as the time of issue.
        relogio.Define(Momento(4, 10, 0));
    }

    // Stores the punch directly as a type 7 record, with the clock one second past the punch so
    // that its moment already lies in the past.
    void Bate(int codigo, const QDateTime& momento) {
        relogio.Define(momento.addSecs(1));
        RegistroDiario r;
        r.tipo = 7;
        r.codUsuario = codigo;
        r.dataHora = Afd::DataHora(momento);
        r.marcacao = 0;
        r.coletor = QStringLiteral("03");
        RepositorioDiario(base.banco().conexao()).Acrescenta(r);
    }

    BaseTeste base;
    RelogioTeste relogio;
};

// The AEJ of Mes as the ministry's layout reads, written out by hand: one line a record.
QByteArray AejEsperado() {
    // The code of the shift is its four times run together. It names the shift in record 04 and is
    // repeated in each entry mark.
    const QString horario = QStringLiteral("0800120014001800");
    // Writes one record 05. marcacao(1, 1, "08:00", 'E', 1) gives
    // "05|1|2026-12-01T08:00:00-0300|1|E|1|O|0800120014001800|"; an exit leaves the shift's field
    // empty.
    const auto marcacao = [&](int vinculo, int dia, const QString& hora, char tipo, int par) {
        return QStringLiteral("05|%1|2026-12-%2T%3:00-0300|1|%4|%5|O|%6|")
            .arg(vinculo).arg(dia, 2, 10, QLatin1Char('0')).arg(hora).arg(QLatin1Char(tipo)).arg(par)
            .arg(tipo == 'E' ? horario : QString());
    };
    // The pair number starts again with each journey, not with each date: João's 22:00 and 05:00
    // form pair 1 across midnight, and his 13:00 opens another pair 1. Record 99 counts the
    // records 01 to 08 in turn: one, one, two employees, one shift, ten marks, none, none, one. A
    // punch added to Mes needs its own line here and a new count there.
    const QStringList linhas{
        QStringLiteral("01|1|11222333000181||123456789012|Padaria São João Ltda|2026-12-01|2026-12-03|2026-12-04T10:00:00-0300|001"),
        QStringLiteral("02|1|3|12345678901234567"),
        QStringLiteral("03|1|11144477735|Ana Conceição"),
        QStringLiteral("03|2|52998224725|João Araújo"),
        QStringLiteral("04|0800120014001800|480|0800|1200|1400|1800"),
        marcacao(1, 1, QStringLiteral("08:00"), 'E', 1), marcacao(1, 1, QStringLiteral("12:00"), 'S', 1),
        marcacao(1, 1, QStringLiteral("13:00"), 'E', 2), marcacao(1, 1, QStringLiteral("17:05"), 'S', 2),
        marcacao(1, 2, QStringLiteral("07:55"), 'E', 1), marcacao(1, 2, QStringLiteral("12:00"), 'S', 1),
        marcacao(2, 1, QStringLiteral("22:00"), 'E', 1), marcacao(2, 2, QStringLiteral("05:00"), 'S', 1),
        marcacao(2, 2, QStringLiteral("13:00"), 'E', 1), marcacao(2, 2, QStringLiteral("17:00"), 'S', 1),
        QStringLiteral("08|Vozer|%1|1|11444777000161||").arg(QStringLiteral(VOZER_VERSAO)),
        QStringLiteral("99|1|1|2|1|10|0|0|1"),
        QStringLiteral("ASSINATURA_DIGITAL_EM_ARQUIVO_P7S")};
    // Latin-1 gives each accented letter a single byte, and every line, the last included, ends in
    // CR LF.
    QByteArray texto;
    for (const QString& linha : linhas) texto += linha.toLatin1() + "\r\n";
    return texto;
}

// The punches of an AFD (records of type 7) as CPF and moment, each "11144477735 2026-12-01T08:00:00-0300".
QStringList MarcacoesDoAfd(const QByteArray& afd) {
    QStringList marcacoes;
    // Position 9 holds the record type, the 24 characters from 10 on the moment and the 11 from 35
    // on the CPF. The length test comes first, so short lines such as the empty one after the last
    // line break are passed over before any position is read.
    for (const QByteArray& linha : afd.split('\n'))
        if (linha.size() > 46 && linha.at(9) == '7')
            marcacoes << QString::fromLatin1(linha.mid(35, 11) + ' ' + linha.mid(10, 24));
    return marcacoes;
}

// The same of the original marks of an AEJ (records 05 with source O), by the CPF of their employment.
QStringList MarcacoesOriginaisDoAej(const QByteArray& aej) {
    // Marks name an employment by number only, so records 03 fill this map from number to CPF;
    // they have to come before the records 05 that look it up.
    QMap<QString, QString> cpfs;
    QStringList marcacoes;
    for (const QByteArray& linha : aej.split('\n')) {
        // trimmed removes the CR left by the split at LF. An empty line still splits into one
        // empty field, so first() has something to read.
        const QStringList campos = QString::fromLatin1(linha.trimmed()).split(QLatin1Char('|'));
        if (campos.first() == QLatin1String("03")) cpfs.insert(campos[1], campos[2]);
        if (campos.first() == QLatin1String("05") && campos[6] == QLatin1String("O")) marcacoes << cpfs[campos[1]] + QLatin1Char(' ') + campos[2];
    }
    return marcacoes;
}

// Keeps the permission bits and drops the file type. A path that can't be read gives 0, which
// matches neither mode the tests expect.
unsigned Modo(const QString& caminho) {
    struct stat estado {};
    if (stat(QFile::encodeName(caminho).constData(), &estado) != 0) return 0;
    return estado.st_mode & 07777;
}

// With comLeiaute the cells of a table row stay on one line of text; without it the text comes in
// reading order, which suits running sentences. A failing pdftotext only leaves a warning here,
// and the caller's check of the text then fails.
QString TextoDoPdf(const QString& arquivo, bool comLeiaute) {
    QStringList argumentos{arquivo, QStringLiteral("-")};
    if (comLeiaute) argumentos.prepend(QStringLiteral("-layout"));
    const Execucao e = Executa(QStringLiteral("pdftotext"), argumentos);
    if (e.codigo != 0) qWarning("pdftotext: %s", qPrintable(e.erro));
    return e.saida;
}

}  // namespace

// Every test builds its own Mes, so none depends on the rows or files of another.
class TstEspelhoPonto : public QObject {
    Q_OBJECT

private slots:
    // Tests with a _data function run once for each database engine that AdicionaMotores lists;
    // the others name SQLite themselves.
    void aejComoEscritoAMao_data() { AdicionaMotores(); }
    void aejComoEscritoAMao();
    void aejTemAsMarcacoesDoAfd_data() { AdicionaMotores(); }
    void aejTemAsMarcacoesDoAfd();
    void aejRecusaSeparadorNoNome();
    void csvInteiro_data() { AdicionaMotores(); }
    void csvInteiro();
    void pdfTemOQueALeiPede();
    void pdfsDeTodosComCancelamento();
};

void TstEspelhoPonto::aejComoEscritoAMao() {
    QVERIFY(fusoFixado);
    QFETCH(MotorTeste, motor);
    EXIGE_MOTOR(motor);
    Mes m(motor);
    const MesApurado mes = ApuraMes(m.base.banco(), Inicio, Fim);
    // The issue time carries 42 seconds, yet record 01 is expected with 10:00:00.
    const QByteArray aej = Aej::Texto(AejDoMes(mes, QStringLiteral("001"), Momento(4, 10, 0, 42)));
    // Compared first as text, because a failure then prints readable lines; the second comparison
    // is of the bytes themselves.
    QCOMPARE(QString::fromLatin1(aej), QString::fromLatin1(AejEsperado()));
    QCOMPARE(aej, AejEsperado());
}

void TstEspelhoPonto::aejTemAsMarcacoesDoAfd() {
    QFETCH(MotorTeste, motor);
    EXIGE_MOTOR(motor);
    Mes m(motor);
    QTemporaryDir pasta;
    const ResultadoAfd afd = EscreveAfd(m.base.banco().conexao(), Inicio, Fim, pasta.path());
    QFile arquivo(afd.arquivo);
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    const QStringList doAfd = MarcacoesDoAfd(arquivo.readAll());
    // Ten is the number of punches in Mes. Without this check, two empty lists would pass as equal
    // below.
    QCOMPARE(doAfd.size(), 10);
    const QByteArray aej = Aej::Texto(AejDoMes(ApuraMes(m.base.banco(), Inicio, Fim), QStringLiteral("001"), Momento(4, 10, 0)));
    QStringList doAej = MarcacoesOriginaisDoAej(aej), esperadas = doAfd;
    // The AFD follows the order of storing and the AEJ goes employee by employee, so both are
    // sorted and only their contents are compared.
    doAej.sort();
    esperadas.sort();
    QCOMPARE(doAej, esperadas);
}

void TstEspelhoPonto::aejRecusaSeparadorNoNome() {
    Mes m(MotorTeste::SQLite, QStringLiteral("Ana | Conceição"));
    const DadosAej dados = AejDoMes(ApuraMes(m.base.banco(), Inicio, Fim), QStringLiteral("001"), Momento(4, 10, 0));
    // AejDoMes passes the name on unchanged; the refusal belongs to Aej::Texto, where "|"
    // separates the fields and one inside a name would shift those after it.
    QCOMPARE(dados.vinculos.first().nome, QStringLiteral("Ana | Conceição"));
    try {
        Aej::Texto(dados);
        // Reached only when Aej::Texto returns without throwing; otherwise the test would pass
        // with no refusal at all.
        QFAIL("o AEJ foi escrito com \"|\" num nome");
    } catch (const Erro& e) {
        QVERIFY2(MensagemDe(e).contains(QStringLiteral("O nome do empregado 1 contém \"|\"")), qPrintable(MensagemDe(e)));
    }
}

void TstEspelhoPonto::csvInteiro() {
    QFETCH(MotorTeste, motor);
    EXIGE_MOTOR(motor);
    Mes m(motor);
    QBuffer saida;
    saida.open(QIODevice::WriteOnly);
    EscreveEspelhoCsv(ApuraMes(m.base.banco(), Inicio, Fim), saida);
    // The missing time is the shift's 480 minutes less the minutes by the clock: 480 - 245 = 235
    // for Ana's 2nd, and 480 - 420 = 60 for João's night, although its reduced hours come to 480.
    // Each total sums its column, such as 485 + 245 = 730 and 60 + 240 = 300.
    const QStringList linhas{
        QStringLiteral("Código;CPF;Data;Marcações;Trabalhado (min);Noturno relógio (min);Noturno reduzido (min);Extra (min);"
                       "Falta (min);Intervalo suprimido (min);Interjornada faltante (min);Ausência"),
        // 485 worked, 55 min early at the exit: past the tolerance, so the 5 min are extra.
        QStringLiteral("1;11144477735;01/12/2026;08:00 O 12:00 O 13:00 O 17:05 O;485;0;0;5;0;0;0;"),
        // 4 h 05 min without a break: 15 min of it suppressed.
        QStringLiteral("1;11144477735;02/12/2026;07:55 O 12:00 O;245;0;0;0;235;15;0;"),
        // The holiday: no missing time.
        QStringLiteral("1;11144477735;03/12/2026;;0;0;0;0;0;0;0;"),
        QStringLiteral("1;11144477735;Total;;730;0;0;5;235;15;0;"),
        // 7 clock hours at night count 8; no break in them; the exit the next day.
        QStringLiteral("2;52998224725;01/12/2026;22:00 O 05:00(+1) O;420;420;480;0;60;60;0;"),
        // 8 h of rest after the night: 3 h short of the 11 h.
        QStringLiteral("2;52998224725;02/12/2026;13:00 O 17:00 O;240;0;0;0;240;0;180;"),
        QStringLiteral("2;52998224725;03/12/2026;;0;0;0;0;0;0;0;"),
        QStringLiteral("2;52998224725;Total;;660;420;480;0;300;60;180;")};
    // The file opens with the three bytes of the UTF-8 byte order mark, which are skipped before
    // the lines are compared.
    QVERIFY(saida.data().startsWith("\xEF\xBB\xBF"));
    // The last line ends in CR LF too, so the split leaves one empty text at the end.
    QCOMPARE(QString::fromUtf8(saida.data().mid(3)).split(QStringLiteral("\r\n")), linhas + QStringList{QString()});
}

void TstEspelhoPonto::pdfTemOQueALeiPede() {
    Mes m(MotorTeste::SQLite);
    qint64 nsrDoAlmoco = 0;
    // A first run without treatments finds the record number of Ana's punch at 12:00:59, which the
    // treatment below must name. The search uses the full moment, so the seconds have to match.
    const MesApurado semTratamento = ApuraMes(m.base.banco(), Inicio, Fim, 1);
    for (const MarcacaoFeita& f : semTratamento.empregados.front().feitas)
        if (f.momento == Momento(2, 12, 0, 59)) nsrDoAlmoco = f.nsr;
    QVERIFY(nsrDoAlmoco > 0);
    // Asked by employee and period; João, or any other period, gets empty treatments, and his
    // lines must come out as they would without them.
    const auto tratamentos = [&](int codigo, const QDate& inicio, const QDate& fim) {
        Tratamentos t;
        if (codigo != 1 || inicio != Inicio || fim != Fim) return t;
        // The punch at 12:00 is replaced by a break from 12:00 to 13:00 and an added exit at
        // 17:00. Ana's 2nd then has 245 + 240 = 485 minutes, printed as 08:05 with 00:05 extra,
        // where the punches alone gave 245 worked and 235 missing.
        t.desconsideradas << Desconsideracao{nsrDoAlmoco, QStringLiteral("Marcação em duplicidade")};
        t.intervalos << IntervaloPreAssinalado{Momento(2, 12, 0), Momento(2, 13, 0)};
        t.incluidas << MarcacaoIncluida{Momento(2, 17, 0), QStringLiteral("Saída não registrada, confirmada pela chefia")};
        // The 3rd is the holiday, so the absence is printed and counted in "1 falta(s)" while the
        // day's missing time stays 00:00.
        t.ausencias << AusenciaTratada{Fim, TipoAusencia::FaltaInjustificada, 0, QStringLiteral("Não compareceu")};
        return t;
    };
    const MesApurado mes = ApuraMes(m.base.banco(), Inicio, Fim, std::nullopt, tratamentos);
    QTemporaryDir pasta;
    const QStringList arquivos = GravaEspelhosPdf(mes, pasta.path(), Momento(4, 10, 0));
    QCOMPARE(arquivos.size(), 2);
    // simplified turns line breaks into single spaces, so a sentence is found even where the page
    // wraps it.
    const QString ana = TextoDoPdf(arquivos[0], false).simplified();
    for (const QString& item : {
             QStringLiteral("Espelho de Ponto"),
             QStringLiteral("Empregador: Padaria São João Ltda - CNPJ 11.222.333/0001-81 - CNO/CAEPF: 123456789012"),
             QStringLiteral("Empregado: Ana Conceição (código 1) - CPF 111.444.777-35 - Admissão: 01/03/2024 - Cargo: Padeira"),
             QStringLiteral("Período: 01/12/2026 a 03/12/2026 - Emissão: 04/12/2026 10:00"),
             QStringLiteral("Horário contratual (turno 1)"),
             QStringLiteral("seg, ter, qua, qui, sex: 08:00 às 12:00, 14:00 às 18:00 (jornada de 08:00)"),
             QStringLiteral("sáb, dom: folga"),
             QStringLiteral("Colunas, em horas: Trabalhado (pelo relógio); Trabalhado com hora reduzida (a hora noturna de "
                            "52 minutos e 30 segundos, art. 73 da CLT); Noturno relógio; Noturno reduzido; Extra; Falta; "
                            "Intervalo suprimido; Interjornada faltante (o descanso entre jornadas que faltou); Ocorrências."),
             QStringLiteral("(I) incluída, (P) pré-assinalada, (D) desconsiderada (riscada)"),
             QStringLiteral("02/12/2026 12:00 desconsiderada: Marcação em duplicidade"),
             QStringLiteral("02/12/2026 12:00 pré-assinalada"), QStringLiteral("02/12/2026 13:00 pré-assinalada"),
             QStringLiteral("02/12/2026 17:00 incluída: Saída não registrada, confirmada pela chefia"),
             QStringLiteral("03/12/2026 Falta injustificada: Não compareceu"),
             QStringLiteral("Assinatura do empregado: Ana Conceição"),
             QStringLiteral("Assinatura do empregador: Padaria São João Ltda")})
        QVERIFY2(ana.contains(item), qPrintable(item + QStringLiteral("\n----\n") + ana));

    // Each day's line: the marks, worked, worked with the reduced hour, night clock and
    // reduced, extra, missing, suppressed break, rest shortfall, occurrences.
    const QList<QPair<int, QStringList>> dias{
        {0,
         {QStringLiteral("02/12 qua 07:55 12:00 (P) 12:00 (D) 13:00 (P) 17:00 (I) 08:05 08:05 00:00 00:00 00:05 00:00 00:00 00:00"),
          QStringLiteral("03/12 qui 00:00 00:00 00:00 00:00 00:00 00:00 00:00 00:00 Falta injustificada"),
          QStringLiteral("Totais 16:10 16:10 00:00 00:00 00:10 00:00 00:00 00:00 1 falta(s)")}},
        {1,
         {QStringLiteral("01/12 ter 22:00 05:00(+1) 07:00 08:00 07:00 08:00 00:00 01:00 01:00 00:00"),
          QStringLiteral("02/12 qua 13:00 17:00 04:00 04:00 00:00 00:00 00:00 04:00 00:00 03:00"),
          QStringLiteral("03/12 qui 00:00 00:00 00:00 00:00 00:00 00:00 00:00 00:00 feriado"),
          QStringLiteral("Totais 11:00 12:00 07:00 08:00 00:00 05:00 01:00 03:00")}}};
    for (const auto& [arquivo, esperadas] : dias) {
        const QString texto = TextoDoPdf(arquivos[arquivo], true);
        QStringList linhas;  // those of the table
        // Takes day lines and totals only. The list of treatments also begins with dates, but
        // "02/12/2026" has a slash where the pattern wants a space.
        static const QRegularExpression daTabela(QStringLiteral("^([0-9]{2}/[0-9]{2} |Totais )"));
        for (const QString& linha : texto.split(QLatin1Char('\n')))
            if (daTabela.match(linha.simplified()).hasMatch()) linhas << linha.simplified();
        // Here a whole line has to be equal, not just contained, so a wrong or additional figure
        // in any column fails.
        for (const QString& linha : esperadas)
            QVERIFY2(linhas.contains(linha), qPrintable(linha + QStringLiteral("\n----\n") + linhas.join(QLatin1Char('\n'))));
    }
}

void TstEspelhoPonto::pdfsDeTodosComCancelamento() {
    Mes m(MotorTeste::SQLite);
    const MesApurado mes = ApuraMes(m.base.banco(), Inicio, Fim);
    QTemporaryDir raiz;
    // Neither level of this folder exists yet, so the writing has to create both.
    const QString pasta = raiz.filePath(QStringLiteral("espelhos/dezembro"));
    QList<QPair<int, QString>> chamadas;
    // Receives how many files are done and the name of the next employee. It answers true at 0 and
    // false at 1, so Ana's file is written and João's is refused.
    const auto cancelaNoSegundo = [&](int feitos, const QString& nome) {
        chamadas.append({feitos, nome});
        return feitos < 1;
    };
    QCOMPARE(GravaEspelhosPdf(mes, pasta, Momento(4, 10, 0), cancelaNoSegundo), QStringList());
    // Exactly two calls: nothing more is asked after the refusal.
    QCOMPARE(chamadas, (QList<QPair<int, QString>>{{0, QStringLiteral("Ana Conceição")}, {1, mes.empregados[1].nome}}));
    // Cancelled after the first file: none is left, nor anything half written.
    QCOMPARE(QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    // Only the owner may enter the folder, and below only the owner may read the files, since they
    // hold CPFs and working hours.
    QCOMPARE(Modo(pasta), 0700u);

    // The same folder is used again, now existing and empty, with a progress that lets every file
    // through.
    const QStringList arquivos = GravaEspelhosPdf(mes, pasta, Momento(4, 10, 0), [](int, const QString&) { return true; });
    QCOMPARE(arquivos, (QStringList{QDir(pasta).filePath(QStringLiteral("Espelho_1_20261201_20261203.pdf")),
                                    QDir(pasta).filePath(NomeArquivoEspelho(mes, mes.empregados[1]))}));
    // Two entries for two employees: no temporary file stays beside the finished ones.
    QCOMPARE(QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
    for (const QString& arquivo : arquivos) QCOMPARE(Modo(arquivo), 0600u);
    QVERIFY(TextoDoPdf(arquivos[0], false).contains(QStringLiteral("Ana Conceição")));
}

// The class is declared in this source file and not in a header, so the moc output has to be
// included after it.
QTEST_MAIN(TstEspelhoPonto)
#include "tst_espelho_ponto.moc"
