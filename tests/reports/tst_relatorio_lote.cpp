// vesk-admin relatorio, run as a clerk runs it (no display): every employee of the name
// list gets the report the station would preview for the period, on both back ends; one
// PDF of them all on request; clear errors that write nothing.

#include "ExecucaoPrograma.h"
#include "Cadastros.h"
#include "LeitoresSaida.h"
#include "RelatorioTeste.h"
#include "attendance/uPontos.h"
#include "windows/frRelPontos.h"
#include "attendance/uUsuario.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

namespace {

// Without any display: the command must not need one.
Execucao Relatorio(const QString& pasta, const QStringList& argumentos) {
    // This is a copy, so the variables are taken from the tool alone; the test process, which
    // shows previews itself, keeps its own. QT_QPA_PLATFORM goes too, as an inherited "offscreen"
    // would hide a tool that depends on a display.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char* variavel : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) ambiente.remove(QString::fromLatin1(variavel));
    return VeskAdmin(QStringList{QStringLiteral("relatorio"), pasta} + argumentos, ambiente);
}

const QStringList Marco{QStringLiteral("--de"), QStringLiteral("01/03/2024"), QStringLiteral("--ate"),
                        QStringLiteral("31/03/2024")};

// The report's lines but those holding the moment it was made (the station's clock is fixed).
QStringList LinhasSemMomento(const QString& pdf) {
    QStringList linhas;
    // Both dropped lines carry the time of printing: the footer, known by the word Data/Hora, and
    // the line that starts with Data: and its colon. The column headings start with a plain Data
    // and stay. Joining with one space keeps column widths out of the comparison.
    for (const QStringList& linha : LinhasDePalavras(TextoPdf(pdf)))
        if (!linha.contains(QStringLiteral("Data/Hora")) && linha.first() != QStringLiteral("Data:")) linhas << linha.join(' ');
    return linhas;
}

void AdicionaFuncionario(Conexao& conexao, int codigo, const QString& nome, int tipo) {
    TUsuario usuario;
    usuario.Codigo = codigo;
    usuario.Login = QStringLiteral("u%1").arg(codigo);
    usuario.Nome = nome;
    usuario.Categoria = 0;
    usuario.Tipo = tipo;
    usuario.Turno = 1;
    AdicionaUsuario(conexao, usuario);
}

// A slash cannot stand in a file name, so the file is expected as JOÃO_PEREIRA - 8.pdf, while the
// printed page and the progress line keep the name as registered.
const QString NomeComBarra = QStringLiteral("JOÃO/PEREIRA");

}  // namespace

class TesteRelatorioLote : public QObject {
    Q_OBJECT

private slots:
    void todosDaLista_data() { AdicionaMotores(); }
    void todosDaLista();
    void cadaFormato();
    void erros_data();
    void erros();
    void progressoNoTerminal();

private:
    // The folder's tables with four users (three in the name list) and their March punches.
    void Prepara(BaseTeste& base, RelatorioTeste& relatorio);
};

// Employee 7 is not added here: the base must already hold that user, whose punches are the first
// ones inserted below.
void TesteRelatorioLote::Prepara(BaseTeste& base, RelatorioTeste& relatorio) {
    AdicionaFuncionario(base.conexao(), 8, NomeComBarra, 4);
    AdicionaFuncionario(base.conexao(), 9, QStringLiteral("SÓ VESK"), 3);  // not in the name list
    AdicionaFuncionario(base.conexao(), 10, QStringLiteral("SEM PONTOS"), 4);  // after one with totals: prints none
    // With no code given the punches are employee 7's. The 30 weekdays split into 4 in February,
    // 21 in March and 5 in April, so a March report has to cut rows at both ends and count 21
    // days.
    relatorio.Insere(DiasUteis(Dia(2024, 2, 26), 30));     // from February into April
    relatorio.Insere(DiasUteis(Dia(2024, 3, 4), 10, 8));
    relatorio.Insere(DiasUteis(Dia(2024, 3, 4), 3, 9));
    base.banco().Close();  // the tool opens the folder itself
}

void TesteRelatorioLote::todosDaLista() {
    BASE_TESTE(base);
    RelatorioTeste relatorio(base, Dia(2024, 4, 2) + Hora(9, 0));
    Prepara(base, relatorio);
    QTemporaryDir saida;
    const Execucao execucao = Relatorio(base.pasta(), Marco + QStringList{"--formato", "pdf", "--saida", saida.path()});
    QVERIFY2(execucao.codigo == 0, qPrintable(execucao.erro));
    QVERIFY2(execucao.saida.contains(QStringLiteral("3 relatório(s)")), qPrintable(execucao.saida));
    const QStringList arquivos{QStringLiteral("MARIA DA SILVA - 7.pdf"), QStringLiteral("JOÃO_PEREIRA - 8.pdf"),
                               QStringLiteral("SEM PONTOS - 10.pdf")};
    // The names are kept in the name list's order but the folder is read alphabetically, hence 1,
    // 0, 2. The exact list also shows that employee 9 got no file; it is taken before the
    // previews, which are given the same folder.
    QCOMPARE(QDir(saida.path()).entryList(QDir::Files, QDir::Name), QStringList({arquivos[1], arquivos[0], arquivos[2]}));

    // Each file holds what the station previews for the employee over the same period.
    CarregaUsuarios(base.banco(), relatorio.escala, relatorio.usuarios);
    for (const int codigo : {7, 8, 10}) {
        TRelPontosPar& filtro = relatorio.filtro;
        // The three previews share this filter; starting again from the defaults keeps what one
        // employee's report left in it out of the next.
        filtro = TRelPontosPar();
        filtro.CodUsuario = codigo;
        filtro.Periodo = true;
        filtro.DataDe = QStringLiteral("01/03/2024");
        filtro.DataAte = QStringLiteral("31/03/2024");
        CapturaPrevia captura(saida.path());
        MostraRelatorio(relatorio.dados());
        // The dash before the code and the dot after it close it in on both sides: " - 7." finds
        // the file of 7 and would not match a 17 or a 70.
        const QString arquivo = saida.filePath(arquivos.filter(QStringLiteral(" - %1.").arg(codigo)).value(0));
        QCOMPARE(LinhasSemMomento(arquivo), LinhasSemMomento(captura.previas.at(0).pdf));
    }
    const QStringList maria = LinhasSemMomento(saida.filePath(QStringLiteral("MARIA DA SILVA - 7.pdf")));
    QVERIFY(maria.contains(QStringLiteral("Total dias: 21 dias Total debitos: 0,00 horas")));
    // 01/03/2024 is also printed as the start of the period, so the weekday is needed to pick out
    // the detail row. One match there and none for 29/02 shows that the start date is included and
    // the day before is not.
    QVERIFY(maria.filter(QStringLiteral("01/03/2024 Sexta")).size() == 1 && maria.filter(QStringLiteral("29/02/2024")).isEmpty());
    QVERIFY(LinhasSemMomento(saida.filePath(arquivos[2])).contains(QStringLiteral("Total dias: 0 dias Total debitos: horas")));

    // One PDF of them all, in the name list's order.
    const QString unico = saida.filePath(QStringLiteral("todos/marco.pdf"));
    const Execucao junto = Relatorio(base.pasta(), Marco + QStringList{"--formato", "pdf", "--um-arquivo", "--saida", unico});
    QVERIFY2(junto.codigo == 0, qPrintable(junto.erro));
    // One page per employee: the longest of these reports has 21 rows, well under the 49 that fit
    // on a first page.
    QCOMPARE(PaginasPdf(unico), 3);
    QVERIFY(TextoPdf(unico, 1).contains(QStringLiteral("MARIA DA SILVA")));
    QVERIFY(TextoPdf(unico, 2).contains(NomeComBarra));
}

// Every format, for the employees asked for by code: files and the folder made for them
// are their owner's alone under the usual umask, a file already there (0644) too.
void TesteRelatorioLote::cadaFormato() {
    // Under this mask a file made without special care comes out as 0644 and a folder as 0755, so
    // the tighter modes checked below have to be the tool's own doing. The child process inherits
    // the mask.
    umask(022);
    BaseTeste base(MotorTeste::SQLite);
    RelatorioTeste relatorio(base, Dia(2024, 4, 2) + Hora(9, 0));
    Prepara(base, relatorio);
    QTemporaryDir raiz;
    const QDir saida(raiz.filePath(QStringLiteral("relatorios/marco")));
    const QStringList nomes{QStringLiteral("MARIA DA SILVA - 7."), QStringLiteral("SÓ VESK - 9.")};
    for (const QString formato : {"pdf", "xlsx", "csv", "html", "rtf", "txt"}) {
        if (saida.exists()) {  // the first format finds none
            // Planted under the very name the tool is about to write, empty and readable by
            // others: merely reopening it would keep mode 0644, and leaving it alone would fail
            // the size check.
            QFile antigo(saida.filePath(nomes[0] + formato));
            QVERIFY(antigo.open(QIODevice::WriteOnly));
            QVERIFY(antigo.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        }
        const Execucao execucao =
            Relatorio(base.pasta(), Marco + QStringList{"--codigo", "9", "--codigo", "7", "--formato", formato, "--saida", saida.path()});
        QVERIFY2(execucao.codigo == 0, qPrintable(execucao.erro));
        for (const QString& nome : nomes) {
            const QFileInfo arquivo(saida.filePath(nome + formato));
            QVERIFY2(arquivo.size() > 0, qPrintable(nome + formato));
            // This is mode 0600 as Qt tells it: for the current user, who owns the file, the User
            // flags are set beside the Owner ones, so an exact match has to list both pairs.
            QCOMPARE(arquivo.permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        }
    }
    // 6 formats times 2 employees; the exact count also rules out temporary files left beside the
    // reports.
    QCOMPARE(saida.entryList(QDir::Files).size(), 12);
    for (const QString& pasta : {raiz.filePath(QStringLiteral("relatorios")), saida.path()})
        QCOMPARE(QFileInfo(pasta).permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                                                     QFile::WriteUser | QFile::ExeUser);
}

void TesteRelatorioLote::erros_data() {
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("mensagem");
    const QStringList pdf{"--formato", "pdf"};
    QTest::newRow("data inexistente") << QStringList{"--de", "32/01/2024", "--ate", "31/03/2024"} + pdf
                                      << QStringLiteral("Data inválida em --de: \"32/01/2024\"");
    QTest::newRow("data sem ano") << QStringList{"--de", "01/03/2024", "--ate", "31/03"} + pdf
                                  << QStringLiteral("Data inválida em --ate: \"31/03\"");
    QTest::newRow("período invertido") << QStringList{"--de", "31/03/2024", "--ate", "01/03/2024"} + pdf
                                       << QStringLiteral("Período invertido");
    // 7 exists and 99 does not: one unknown code refuses the whole run, the valid employee
    // included.
    QTest::newRow("código desconhecido") << Marco + pdf + QStringList{"--codigo", "7", "--codigo", "99"}
                                         << QStringLiteral("Código desconhecido: 99");
    QTest::newRow("código que não é número") << Marco + pdf + QStringList{"--codigo", "sete"}
                                             << QStringLiteral("Código inválido: \"sete\"");
    QTest::newRow("formato desconhecido") << Marco + QStringList{"--formato", "doc"}
                                          << QStringLiteral("Formato desconhecido: \"doc\"");
    QTest::newRow("um arquivo sem pdf") << Marco + QStringList{"--formato", "csv", "--um-arquivo"}
                                        << QStringLiteral("--um-arquivo só vale com --formato pdf");
}

void TesteRelatorioLote::erros() {
    QFETCH(QStringList, argumentos);
    QFETCH(QString, mensagem);
    BaseTeste base(MotorTeste::SQLite);
    RelatorioTeste relatorio(base, Dia(2024, 4, 2) + Hora(9, 0));
    Prepara(base, relatorio);
    QTemporaryDir saida;
    const QString pasta = saida.filePath(QStringLiteral("relatorios"));
    const Execucao execucao = Relatorio(base.pasta(), argumentos + QStringList{"--saida", pasta});
    QVERIFY(execucao.codigo != 0);
    QVERIFY2(execucao.erro.contains(mensagem), qPrintable(execucao.erro));
    QVERIFY(!QFileInfo::exists(pasta));  // nothing written
}

// On a terminal a progress line names the employee being written; elsewhere nothing.
void TesteRelatorioLote::progressoNoTerminal() {
    BaseTeste base(MotorTeste::SQLite);
    RelatorioTeste relatorio(base, Dia(2024, 4, 2) + Hora(9, 0));
    Prepara(base, relatorio);
    QTemporaryDir saida;
    const QStringList argumentos = QStringList{QStringLiteral(VESK_ADMIN), "relatorio", base.pasta()} + Marco +
                                   QStringList{"--formato", "txt", "--saida", saida.path()};
    QStringList citados;
    // The command reaches a shell as one string. The quotes keep arguments with spaces or special
    // characters whole, provided none of them holds a single quote itself.
    for (const QString& argumento : argumentos) citados << QLatin1Char('\'') + argumento + QLatin1Char('\'');
    QProcess terminal;
    // script runs the tool on a pseudo-terminal, which a QProcess pipe is not. The e flag passes
    // on the tool's exit code; without it the check below would say nothing about the tool.
    terminal.start(QStringLiteral("script"), {"-qec", citados.join(' '), "/dev/null"});
    QVERIFY(terminal.waitForFinished(120000));
    const QString visto = QString::fromUtf8(terminal.readAllStandardOutput());
    QCOMPARE(terminal.exitCode(), 0);
    QVERIFY2(visto.contains(QStringLiteral("Relatório 2 de 3: ") + NomeComBarra), qPrintable(visto));

    const Execucao semTerminal = Relatorio(base.pasta(), Marco + QStringList{"--formato", "txt", "--saida", saida.path()});
    QCOMPARE(semTerminal.codigo, 0);
    // The first employee's line is the probe, since a run that showed progress would begin with it
    // however long the list.
    QVERIFY2(!semTerminal.erro.contains(QStringLiteral("Relatório 1 de")), qPrintable(semTerminal.erro));
}

QTEST_MAIN(TesteRelatorioLote)
#include "tst_relatorio_lote.moc"
