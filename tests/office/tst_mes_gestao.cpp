// The office's "Mês" tab on both back ends: the month's period from the option IniciaMes;
// the table of each employee's days and the period's totals, against the pages the
// station's punch report prints for the same punches; the reports exported one file per
// employee, and an export cancelled leaving no file; the timesheets and the AEJ, byte for
// byte what vesk-admin writes, and a cancelled timesheet export leaving the folder as it
// was; the month's AFD; the AEJ and the AFD signed, and with a wrong password not written;
// the AFD and the check cancelled, an earlier AFD left as it was; the report's preview; the
// journal's check, whole and broken; the accessible names.

#include "CenarioPonto.h"
#include "CertificadoTeste.h"
#include "ControlesDaJanela.h"
#include "EmpregadorTeste.h"
#include "ExecucaoPrograma.h"
#include "NomesAcessiveis.h"
#include "office/AbaMes.h"
#include "record/CadastroDoRegistro.h"
#include "reports/RelatorioPontos.h"
#include "settings/uFormatos.h"
#include "windows/frVisualizacao.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int Ana = 7, Bruno = 8;

// Ana on the commercial shift with 5 minutes of tolerance, Bruno without a shift; their
// punches of March 2026 made by the station: a late entry, an early exit, a long day, a
// day of one pair, and one punch in April.
void Prepara(CenarioPonto& cenario) {
    cenario.relogio.Define(EncodeDate(2026, 3, 31) + HM(18, 0));
    AdicionaTurnoComercial(cenario.conexao(), HoraMs(0, 5), HoraMs(0, 5));
    AdicionaUsuario(cenario.conexao(), Funcionario(Ana, 1, QStringLiteral("Ana Paula")));
    AdicionaUsuario(cenario.conexao(), Funcionario(Bruno, std::nullopt, QStringLiteral("Bruno Lima")));
    AdicionaFeriado(cenario.conexao(), QDate(2026, 3, 19), QStringLiteral("São José"));
    cenario.carrega();
    struct Dia {
        int codigo;
        int dia;
        QList<TDateTime> horas;
    };
    const QList<Dia> dias = {
        {Ana, 2, {HM(8, 0), HM(12, 0), HM(14, 0), HM(18, 0)}},  {Ana, 3, {HM(8, 20), HM(12, 0), HM(14, 0), HM(18, 0)}},
        {Ana, 4, {HM(7, 58), HM(12, 1), HM(13, 55), HM(16, 30)}}, {Ana, 5, {HM(7, 0), HM(12, 0), HM(13, 0), HM(19, 45)}},
        {Ana, 6, {HM(8, 0), HM(12, 0)}},                           {Bruno, 2, {HM(9, 0), HM(13, 0), HM(14, 0), HM(18, 0)}},
        {Bruno, 31, {HM(22, 0), HM(23, 30)}},
    };
    for (const Dia& d : dias)
        for (int m = 0; m < d.horas.size(); ++m)
            QVERIFY(cenario.bate(d.codigo, m, EncodeDate(2026, 3, d.dia), d.horas[m]));
    QVERIFY(cenario.bate(Ana, 0, EncodeDate(2026, 4, 1), HM(8, 0)));
}

// What the station's report window prints for the employee over the period: each detail
// band's texts and the summary's.
struct Impresso {
    QList<QStringList> detalhes;
    QStringList sumario;
};

Impresso RelatorioDaEstacao(TDatabase& banco, int codigo, const QDate& de, const QDate& ate) {
    EstacaoCarregada estacao(banco);
    estacao.carrega();
    estacao.filtro.CodUsuario = codigo;
    estacao.filtro.Periodo = true;
    estacao.filtro.DataDe = DateToStr(de);
    estacao.filtro.DataAte = DateToStr(ate);
    RelatorioPontos relatorio;
    relatorio.Abre({banco, estacao.escala, estacao.usuarios, estacao.filtro});
    const RelatorioPreparado preparado = relatorio.Prepara();
    Impresso impresso;
    for (const PaginaImpressa& pagina : preparado.paginas)
        for (const BandaImpressa& banda : pagina.bandas) {
            if (banda.banda->tipo == TipoBanda::Detalhe) impresso.detalhes << banda.textos;
            if (banda.banda->tipo == TipoBanda::Sumario) impresso.sumario = banda.textos;
        }
    return impresso;
}

// The table's row in the report's column order: date, weekday, the six punches,
// early, late, credit, debit, total; flags as the report prints them.
QStringList NaOrdemDoRelatorio(const QTableWidget& tabela, int linha) {
    auto texto = [&](int coluna) { return tabela.item(linha, coluna)->text(); };
    auto logico = [&](int coluna) { return texto(coluna) == QStringLiteral("Sim") ? QStringLiteral("True") : QStringLiteral("False"); };
    QStringList textos{texto(AbaMes::Data), texto(AbaMes::Dia)};
    for (int k = 0; k < QuantidadeMarcacoes; ++k) textos << texto(AbaMes::PrimeiraMarcacao + k);
    textos << logico(AbaMes::Adiantado) << logico(AbaMes::Atrasado) << texto(AbaMes::Credito) << texto(AbaMes::Debito)
           << texto(AbaMes::TotalDia);
    return textos;
}

// The rows of one employee: its days, then its totals.
QList<int> LinhasDe(const QTableWidget& tabela, const QString& nome) {
    QList<int> linhas;
    for (int l = 0; l < tabela.rowCount(); ++l)
        if (tabela.item(l, AbaMes::Funcionario)->text() == nome) linhas << l;
    return linhas;
}

void EscolheMes(AbaMes& aba, int ano, int mes) { ControleDaJanela<QDateEdit>(aba, "edMes")->setDate(QDate(ano, mes, 15)); }

QStringList Presentes(const QString& pasta) {
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// What is compared of a file written by the office and by vesk-admin, whose clocks differ:
// a CSV whole; an AEJ without its header's moment of generation; a PDF's text without its
// issue date.
QByteArray Comparavel(const QString& caminho) {
    if (caminho.endsWith(QStringLiteral(".pdf"))) {
        Execucao texto = Executa(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), caminho, QStringLiteral("-")});
        return texto.saida.remove(QRegularExpression(QStringLiteral("Emissão: \\S+ \\S+"))).toUtf8();
    }
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) return {};
    QByteArray conteudo = arquivo.readAll();
    if (caminho.endsWith(QStringLiteral(".txt"))) {
        QList<QByteArray> cabecalho = conteudo.left(conteudo.indexOf('\n')).split('|');
        if (cabecalho.size() > 8) cabecalho[8].clear();
        conteudo = cabecalho.join('|') + conteudo.mid(conteudo.indexOf('\n'));
    }
    return conteudo;
}

}  // namespace

class TstMesGestao : public QObject {
    Q_OBJECT
private slots:
    void periodo_data();
    void periodo();
    void mesIgualAoRelatorio_data() { AdicionaMotores(); }
    void mesIgualAoRelatorio();
    void exportacao_data();
    void exportacao();
    void exportacaoPelaAba_data() { AdicionaMotores(); }
    void exportacaoPelaAba();
    void espelhoEAejComoVeskAdmin_data();
    void espelhoEAejComoVeskAdmin();
    void espelhoCancelado_data() { AdicionaMotores(); }
    void espelhoCancelado();
    void afd_data();
    void afd();
    void assinatura_data();
    void assinatura();
    void afdEVerificacaoCancelados_data();
    void afdEVerificacaoCancelados();
    void visualizacao_data() { AdicionaMotores(); }
    void visualizacao();
    void verificacao_data();
    void verificacao();
    void controlesComNomeAcessivel();
};

void TstMesGestao::periodo_data() {
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QString>("iniciaMes");
    QTest::addColumn<QDate>("de");
    QTest::addColumn<QDate>("ate");
    QTest::newRow("mês do calendário") << QDate(2026, 2, 10) << QStringLiteral("1") << QDate(2026, 2, 1) << QDate(2026, 2, 28);
    QTest::newRow("a partir do dia 21") << QDate(2026, 3, 31) << QStringLiteral("21") << QDate(2026, 2, 21) << QDate(2026, 3, 20);
    QTest::newRow("virada do ano") << QDate(2027, 1, 1) << QStringLiteral("26") << QDate(2026, 12, 26) << QDate(2027, 1, 25);
    // With 31 the periods run 31/3-30/4, 1/5-30/5: each month's is the one holding its first day.
    QTest::newRow("31, abril") << QDate(2026, 4, 2) << QStringLiteral("31") << QDate(2026, 3, 31) << QDate(2026, 4, 30);
    QTest::newRow("31, maio") << QDate(2026, 5, 2) << QStringLiteral("31") << QDate(2026, 5, 1) << QDate(2026, 5, 30);
    QTest::newRow("31, março") << QDate(2026, 3, 2) << QStringLiteral("31") << QDate(2026, 3, 1) << QDate(2026, 3, 30);
    QTest::newRow("sem dia") << QDate(2026, 2, 10) << QStringLiteral("0") << QDate(2026, 2, 1) << QDate(2026, 2, 28);
}

void TstMesGestao::periodo() {
    QFETCH(QDate, mes);
    QFETCH(QString, iniciaMes);
    QFETCH(QDate, de);
    QFETCH(QDate, ate);
    const PeriodoMes periodo = PeriodoDoMes(mes, iniciaMes);
    QCOMPARE(periodo.de, de);
    QCOMPARE(periodo.ate, ate);
}

// Every employee's days and totals in the table are what the station's report prints for
// the same period; one employee chosen shows only that one.
void TstMesGestao::mesIgualAoRelatorio() {
    CENARIO_PONTO(cenario);
    Prepara(cenario);
    if (QTest::currentTestFailed()) return;
    AbaMes aba(cenario.base.banco(), QStringLiteral("1"));
    EscolheMes(aba, 2026, 3);
    QCOMPARE(ControleDaJanela<QLabel>(aba, "lbPeriodo")->text(), QStringLiteral("Período de 01/03/2026 a 31/03/2026"));
    auto* funcionario = ControleDaJanela<QComboBox>(aba, "cbFuncionario");
    QCOMPARE(funcionario->count(), 3);
    QCOMPARE(funcionario->currentText(), QStringLiteral("Ana Paula (7)"));  // not all at first
    funcionario->setCurrentIndex(0);
    QCOMPARE(funcionario->currentText(), QStringLiteral("Todos"));
    auto* tabela = ControleDaJanela<QTableWidget>(aba, "tabela");
    for (const auto& [codigo, nome, dias] : {std::tuple{Ana, QStringLiteral("Ana Paula"), 5}, std::tuple{Bruno, QStringLiteral("Bruno Lima"), 2}}) {
        const Impresso impresso = RelatorioDaEstacao(cenario.base.banco(), codigo, QDate(2026, 3, 1), QDate(2026, 3, 31));
        const QList<int> linhas = LinhasDe(*tabela, nome);
        QCOMPARE(linhas.size(), dias + 1);
        QCOMPARE(impresso.detalhes.size(), dias);
        for (int d = 0; d < dias; ++d) QCOMPARE(NaOrdemDoRelatorio(*tabela, linhas[d]), impresso.detalhes[d]);
        const int totais = linhas.last();
        QCOMPARE(tabela->item(totais, AbaMes::Data)->text(), QStringLiteral("Total do período"));
        for (const int coluna : {AbaMes::TotalDia, AbaMes::Credito, AbaMes::Debito}) {
            const QString horas = tabela->item(totais, coluna)->text();
            QVERIFY2(horas.endsWith(QStringLiteral(" horas")), qPrintable(horas));
            QVERIFY2(impresso.sumario.contains(horas.chopped(6)), qPrintable(horas + " | " + impresso.sumario.join('|')));
        }
    }
    // The late entry of the 3rd and the early exit of the 4th, flagged as the station did.
    const QList<int> ana = LinhasDe(*tabela, QStringLiteral("Ana Paula"));
    QCOMPARE(tabela->item(ana[1], AbaMes::Atrasado)->text(), QStringLiteral("Sim"));
    QCOMPARE(tabela->item(ana[2], AbaMes::Adiantado)->text(), QStringLiteral("Sim"));
    QCOMPARE(tabela->item(ana[0], AbaMes::Dia)->text(), QStringLiteral("Segunda"));

    funcionario->setCurrentIndex(2);
    QCOMPARE(LinhasDe(*tabela, QStringLiteral("Ana Paula")).size(), 0);
    QCOMPARE(tabela->rowCount(), 3);
    EscolheMes(aba, 2026, 4);
    QCOMPARE(tabela->rowCount(), 1);  // Bruno has no punch in April: his totals row, empty
    QCOMPARE(tabela->item(0, AbaMes::TotalDia)->text(), QString());
    QCOMPARE(cenario.caixas.mostradas.size(), 0);
}

void TstMesGestao::exportacao_data() {
    AdicionaColunaMotor();
    QTest::addColumn<QString>("formato");  // the extension
    QTest::addColumn<int>("cancelaEm");    // the employee at which Cancelar is pressed; -1: never
    for (MotorTeste m : Motores()) {
        LinhaMotor(m, "csv") << QStringLiteral("csv") << -1;
        LinhaMotor(m, "pdf") << QStringLiteral("pdf") << -1;
        LinhaMotor(m, "cancelada no segundo") << QStringLiteral("pdf") << 1;
        LinhaMotor(m, "cancelada no fim") << QStringLiteral("csv") << 2;
    }
}

// One file per employee, the report's own export; cancelled at any point, the folder is
// left as it was (a file there before untouched) and nothing half-written stays.
void TstMesGestao::exportacao() {
    CENARIO_PONTO(cenario);
    QFETCH(QString, formato);
    QFETCH(int, cancelaEm);
    Prepara(cenario);
    if (QTest::currentTestFailed()) return;
    QTemporaryDir saida;
    const QString antigo = QDir(saida.path()).filePath(QStringLiteral("Ana Paula - 7.%1").arg(formato));
    {
        QFile arquivo(antigo);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("antes");
    }
    FonteMes fonte(cenario.base.banco());
    const auto formatos = FormatosExportacao();
    const auto descricao = std::find_if(formatos.begin(), formatos.end(), [&](const DescricaoFormato& f) { return f.extensao == formato; });
    QVERIFY(descricao != formatos.end());
    QStringList vistos;
    const QStringList arquivos = ExportaRelatoriosDoMes(fonte, fonte.Funcionarios(), PeriodoDoMes(QDate(2026, 3, 1), QStringLiteral("1")),
                                                        *descricao, saida.path(), [&](int feitos, const QString& nome) {
                                                            vistos << nome;
                                                            return feitos != cancelaEm;
                                                        });
    const QStringList presentes = QDir(saida.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    if (cancelaEm >= 0) {
        QCOMPARE(arquivos, QStringList());
        QCOMPARE(presentes, QStringList{QFileInfo(antigo).fileName()});
        QFile arquivo(antigo);
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        QCOMPARE(arquivo.readAll(), QByteArray("antes"));
        QCOMPARE(vistos.size(), cancelaEm + 1);
        return;
    }
    QCOMPARE(vistos, (QStringList{QStringLiteral("Ana Paula"), QStringLiteral("Bruno Lima"), QString()}));
    QCOMPARE(presentes, (QStringList{QStringLiteral("Ana Paula - 7.%1").arg(formato), QStringLiteral("Bruno Lima - 8.%1").arg(formato)}));
    QCOMPARE(arquivos.size(), 2);
    QFile arquivo(antigo);
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    QVERIFY(arquivo.size() > 5);
    if (formato == QStringLiteral("csv")) QVERIFY(arquivo.readAll().contains("08:20:00"));  // Ana's late entry
}

// From the tab: the progress names the employee in hand; Cancelar pressed there leaves the
// folder empty and says so; run again to the end, one file per employee.
void TstMesGestao::exportacaoPelaAba() {
    CENARIO_PONTO(cenario);
    Prepara(cenario);
    if (QTest::currentTestFailed()) return;
    QTemporaryDir saida;
    AbaMes aba(cenario.base.banco(), QStringLiteral("1"));
    EscolheMes(aba, 2026, 3);
    aba.DefinePastaDeSaida(saida.path());
    ControleDaJanela<QComboBox>(aba, "cbFuncionario")->setCurrentIndex(0);  // Todos
    ControleDaJanela<QComboBox>(aba, "cbFormato")->setCurrentIndex(1);  // the second format the preview offers
    QString rotulo;
    QTimer::singleShot(0, &aba, [&] {
        auto* progresso = ControleDaJanela<QProgressDialog>(aba, "progresso");
        rotulo = progresso->labelText();
        progresso->cancel();
    });
    ControleDaJanela<QPushButton>(aba, "btnExportar")->click();
    QCOMPARE(rotulo, QStringLiteral("Relatório 1 de 2: Ana Paula"));
    QCOMPARE(cenario.caixas.textos(), QStringList{QStringLiteral("Exportação cancelada: nenhum arquivo foi gravado.")});
    QCOMPARE(QDir(saida.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

    cenario.caixas.limpa();
    ControleDaJanela<QPushButton>(aba, "btnExportar")->click();
    QCOMPARE(cenario.caixas.textos(), QStringList{QStringLiteral("2 relatório(s) gravado(s) em %1.").arg(saida.path())});
    const QString extensao = FormatosExportacao().at(1).extensao;
    QCOMPARE(QDir(saida.path()).entryList(QDir::Files, QDir::Name),
             (QStringList{QStringLiteral("Ana Paula - 7.") + extensao, QStringLiteral("Bruno Lima - 8.") + extensao}));
}

void TstMesGestao::espelhoEAejComoVeskAdmin_data() {
    AdicionaColunaMotor();
    QTest::addColumn<QString>("botao");
    QTest::addColumn<int>("espelho");      // the timesheet's format: 0 PDF, 1 CSV
    QTest::addColumn<int>("funcionario");  // 0 Todos, 1 Ana
    QTest::addColumn<QStringList>("comando");  // vesk-admin's, before the folder and --saida
    QTest::addColumn<QStringList>("arquivos");
    const QStringList espelho{QStringLiteral("espelho"), QStringLiteral("--formato")};
    const QStringList csv = espelho + QStringList{QStringLiteral("csv")}, pdf = espelho + QStringList{QStringLiteral("pdf")};
    for (MotorTeste m : Motores()) {
        LinhaMotor(m, "espelho em CSV, todos") << QStringLiteral("btnEspelho") << 1 << 0 << csv
                                               << QStringList{QStringLiteral("Espelho_20260301_20260331.csv")};
        LinhaMotor(m, "espelho em CSV, um") << QStringLiteral("btnEspelho") << 1 << 1
                                            << csv + QStringList{QStringLiteral("--codigo"), QStringLiteral("7")}
                                            << QStringList{QStringLiteral("Espelho_7_20260301_20260331.csv")};
        LinhaMotor(m, "espelho em PDF, todos") << QStringLiteral("btnEspelho") << 0 << 0 << pdf
                                               << QStringList{QStringLiteral("Espelho_7_20260301_20260331.pdf"),
                                                              QStringLiteral("Espelho_8_20260301_20260331.pdf")};
        LinhaMotor(m, "AEJ") << QStringLiteral("btnAej") << 0 << 0 << QStringList{QStringLiteral("aej")}
                             << QStringList{QStringLiteral("AEJ_20260301_20260331.txt")};
    }
}

// The office's timesheets and AEJ of March are what vesk-admin writes from the same data
// folder: the same files with the same bytes (but for the moment each was made).
void TstMesGestao::espelhoEAejComoVeskAdmin() {
    CENARIO_PONTO(cenario);
    QFETCH(QString, botao);
    QFETCH(int, espelho);
    QFETCH(int, funcionario);
    QFETCH(QStringList, comando);
    QFETCH(QStringList, arquivos);
    Prepara(cenario);
    if (QTest::currentTestFailed()) return;
    DefineEmpregador(cenario.conexao(), PadariaDeTeste());
    QTemporaryDir gestao, admin;
    AbaMes aba(cenario.base.banco(), QStringLiteral("1"));
    EscolheMes(aba, 2026, 3);
    aba.DefinePastaDeSaida(gestao.path());
    ControleDaJanela<QComboBox>(aba, "cbFuncionario")->setCurrentIndex(funcionario);
    ControleDaJanela<QComboBox>(aba, "cbEspelho")->setCurrentIndex(espelho);
    ControleDaJanela<QPushButton>(aba, qPrintable(botao))->click();
    QCOMPARE(cenario.caixas.mostradas.size(), 1);
    QVERIFY2(cenario.caixas.mostradas[0].tipo == MensagemMostrada::Informacao, qPrintable(cenario.caixas.mostradas[0].texto));
    QCOMPARE(Presentes(gestao.path()), arquivos);

    const bool umArquivo = arquivos.size() == 1;
    const QString saida = umArquivo ? admin.filePath(arquivos[0]) : admin.path();
    comando.insert(1, cenario.base.pasta());
    const Execucao e = VeskAdmin(comando + QStringList{QStringLiteral("--de"), QStringLiteral("01/03/2026"), QStringLiteral("--ate"),
                                                       QStringLiteral("31/03/2026"), QStringLiteral("--saida"), saida});
    QVERIFY2(e.codigo == 0, qPrintable(e.erro));
    QCOMPARE(Presentes(admin.path()), arquivos);
    for (const QString& arquivo : arquivos) {
        const QByteArray daGestao = Comparavel(gestao.filePath(arquivo));
        QVERIFY2(daGestao.size() > 100, qPrintable(arquivo));
        QCOMPARE(daGestao, Comparavel(admin.filePath(arquivo)));
    }
}

// Cancelar pressed at the second employee's timesheet: the folder is left as it was, an
// earlier timesheet of the same name untouched, nothing half-written beside it.
void TstMesGestao::espelhoCancelado() {
    CENARIO_PONTO(cenario);
    Prepara(cenario);
    if (QTest::currentTestFailed()) return;
    DefineEmpregador(cenario.conexao(), PadariaDeTeste());
    QTemporaryDir saida;
    const QString antigo = saida.filePath(QStringLiteral("Espelho_7_20260301_20260331.pdf"));
    {
        QFile arquivo(antigo);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("antes");
    }
    AbaMes aba(cenario.base.banco(), QStringLiteral("1"));
    EscolheMes(aba, 2026, 3);
    aba.DefinePastaDeSaida(saida.path());
    ControleDaJanela<QComboBox>(aba, "cbFuncionario")->setCurrentIndex(0);
    QStringList rotulos;
    std::function<void()> olha = [&] {
        auto* progresso = aba.findChild<QProgressDialog*>(QStringLiteral("progresso"));
        if (!progresso) return QTimer::singleShot(0, &aba, olha);
        rotulos << progresso->labelText();
        if (progresso->labelText().startsWith(QStringLiteral("Espelho 2 de 2")))
            progresso->cancel();
        else
            QTimer::singleShot(0, &aba, olha);
    };
    QTimer::singleShot(0, &aba, olha);
    ControleDaJanela<QPushButton>(aba, "btnEspelho")->click();
    QVERIFY2(rotulos.contains(QStringLiteral("Espelho 1 de 2: Ana Paula")), qPrintable(rotulos.join('|')));
    QCOMPARE(rotulos.last(), QStringLiteral("Espelho 2 de 2: Bruno Lima"));
    QCOMPARE(cenario.caixas.textos(), QStringList{QStringLiteral("Exportação cancelada: nenhum arquivo foi gravado.")});
    QCOMPARE(Presentes(saida.path()), QStringList{QFileInfo(antigo).fileName()});
    QFile arquivo(antigo);
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    QCOMPARE(arquivo.readAll(), QByteArray("antes"));
}

void TstMesGestao::afd_data() {
    AdicionaColunaMotor();
    QTest::addColumn<bool>("comEmpregador");
    for (MotorTeste m : Motores()) {
        LinhaMotor(m, "com empregador") << true;
        LinhaMotor(m, "sem empregador") << false;
    }
}

// The month's AFD through the record's own writer: March's 24 punches, the employees
// without CPF named; without an employer nothing is written and the box says why.
void TstMesGestao::afd() {
    CENARIO_PONTO(cenario);
    QFETCH(bool, comEmpregador);
    Prepara(cenario);
    if (QTest::currentTestFailed()) return;
    if (comEmpregador) DefineEmpregador(cenario.conexao(), PadariaDeTeste());
    QTemporaryDir saida;
    AbaMes aba(cenario.base.banco(), QStringLiteral("1"));
    EscolheMes(aba, 2026, 3);
    aba.DefinePastaDeSaida(saida.path());
    ControleDaJanela<QPushButton>(aba, "btnAfd")->click();
    QCOMPARE(cenario.caixas.mostradas.size(), 1);
    const MensagemMostrada& caixa = cenario.caixas.mostradas[0];
    const QStringList arquivos = QDir(saida.path()).entryList(QDir::Files);
    if (!comEmpregador) {
        QCOMPARE(caixa.tipo, MensagemMostrada::Erro);
        QCOMPARE(arquivos, QStringList());
        return;
    }
    QCOMPARE(caixa.tipo, MensagemMostrada::Informacao);
    QCOMPARE(arquivos.size(), 1);
    QVERIFY2(caixa.texto.startsWith(QStringLiteral("AFD gravado em %1: 24 marcação(ões)").arg(QDir(saida.path()).filePath(arquivos[0]))),
             qPrintable(caixa.texto));
    QVERIFY2(caixa.texto.contains(QStringLiteral("\n7  Ana Paula")), qPrintable(caixa.texto));
}

void TstMesGestao::assinatura_data() {
    AdicionaColunaMotor();
    QTest::addColumn<QString>("botao");
    QTest::addColumn<bool>("senhaCerta");
    for (MotorTeste m : Motores()) {
        LinhaMotor(m, "AEJ assinado") << QStringLiteral("btnAej") << true;
        LinhaMotor(m, "AEJ, senha errada") << QStringLiteral("btnAej") << false;
        LinhaMotor(m, "AFD assinado") << QStringLiteral("btnAfd") << true;
        LinhaMotor(m, "AFD, senha errada") << QStringLiteral("btnAfd") << false;
    }
}

// With the certificate given, the file and its CAdES signature beside it, which checks
// against the file; with a wrong password, the box says so and nothing is written. The
// password field is emptied either way.
void TstMesGestao::assinatura() {
    CENARIO_PONTO(cenario);
    QFETCH(QString, botao);
    QFETCH(bool, senhaCerta);
    Prepara(cenario);
    if (QTest::currentTestFailed()) return;
    DefineEmpregador(cenario.conexao(), PadariaDeTeste());
    const CertificadoTeste certificado;
    QVERIFY(certificado.criado);
    QTemporaryDir saida;
    AbaMes aba(cenario.base.banco(), QStringLiteral("1"));
    EscolheMes(aba, 2026, 3);
    aba.DefinePastaDeSaida(saida.path());
    ControleDaJanela<QLineEdit>(aba, "edCertificado")->setText(certificado.p12);
    auto* senha = ControleDaJanela<QLineEdit>(aba, "edSenhaCertificado");
    senha->setText(senhaCerta ? QStringLiteral("segredo do teste") : QStringLiteral("outra"));
    ControleDaJanela<QPushButton>(aba, qPrintable(botao))->click();
    QCOMPARE(senha->text(), QString());
    QCOMPARE(cenario.caixas.mostradas.size(), 1);
    const MensagemMostrada& caixa = cenario.caixas.mostradas[0];
    if (!senhaCerta) {
        QCOMPARE(caixa.tipo, MensagemMostrada::Erro);
        QVERIFY2(caixa.texto.contains(QStringLiteral("senha errada")), qPrintable(caixa.texto));
        QCOMPARE(Presentes(saida.path()), QStringList());
        return;
    }
    QCOMPARE(caixa.tipo, MensagemMostrada::Informacao);
    const QStringList presentes = Presentes(saida.path());
    QCOMPARE(presentes.size(), 2);
    const QString arquivo = saida.filePath(presentes[0]), p7s = saida.filePath(presentes[1]);
    QCOMPARE(p7s, arquivo + QStringLiteral(".p7s"));
    QVERIFY2(caixa.texto.endsWith(QStringLiteral("\nAssinatura: ") + p7s), qPrintable(caixa.texto));
    QVERIFY(certificado.Confere(arquivo, p7s));
}

void TstMesGestao::afdEVerificacaoCancelados_data() {
    AdicionaColunaMotor();
    QTest::addColumn<QString>("botao");
    QTest::addColumn<QString>("aviso");
    for (MotorTeste m : Motores()) {
        LinhaMotor(m, "AFD") << QStringLiteral("btnAfd") << QStringLiteral("Geração do AFD cancelada: nenhum arquivo foi gravado.");
        LinhaMotor(m, "verificação") << QStringLiteral("btnVerificar") << QStringLiteral("Verificação cancelada.");
    }
}

// Cancelar pressed as the progress opens: the check tells nothing but that; the AFD is
// not written, and the signed AFD of the same name written before is left as it was,
// its signature with it.
void TstMesGestao::afdEVerificacaoCancelados() {
    CENARIO_PONTO(cenario);
    QFETCH(QString, botao);
    QFETCH(QString, aviso);
    Prepara(cenario);
    if (QTest::currentTestFailed()) return;
    DefineEmpregador(cenario.conexao(), PadariaDeTeste());
    const CertificadoTeste certificado;
    QVERIFY(certificado.criado);
    QTemporaryDir saida;
    AbaMes aba(cenario.base.banco(), QStringLiteral("1"));
    EscolheMes(aba, 2026, 3);
    aba.DefinePastaDeSaida(saida.path());
    auto assinado = [&] {
        ControleDaJanela<QLineEdit>(aba, "edCertificado")->setText(certificado.p12);
        ControleDaJanela<QLineEdit>(aba, "edSenhaCertificado")->setText(QStringLiteral("segredo do teste"));
    };
    assinado();
    ControleDaJanela<QPushButton>(aba, "btnAfd")->click();
    const QStringList antes = Presentes(saida.path());
    QCOMPARE(antes.size(), 2);
    QList<QByteArray> conteudos;
    for (const QString& nome : antes) conteudos << Comparavel(saida.filePath(nome));
    cenario.caixas.limpa();
    cenario.relogio.Define(EncodeDate(2026, 4, 1) + HM(9, 0));  // a new AFD would differ in its header

    assinado();
    QTimer::singleShot(0, &aba, [&] { ControleDaJanela<QProgressDialog>(aba, "progresso")->cancel(); });
    ControleDaJanela<QPushButton>(aba, qPrintable(botao))->click();
    QCOMPARE(cenario.caixas.textos(), QStringList{aviso});
    QCOMPARE(Presentes(saida.path()), antes);
    for (int i = 0; i < antes.size(); ++i) QCOMPARE(Comparavel(saida.filePath(antes[i])), conteudos[i]);
    QVERIFY(certificado.Confere(saida.filePath(antes[0]), saida.filePath(antes[1])));
}

// The preview is the station's, of the employee chosen in the list or, with Todos, of the
// table's row; with neither the box says what to choose.
void TstMesGestao::visualizacao() {
    CENARIO_PONTO(cenario);
    Prepara(cenario);
    if (QTest::currentTestFailed()) return;
    QList<QStringList> titulos;
    DefineExibicaoVisualizacao([&](TfrmVisualizacao& janela) {
        for (const BandaImpressa& banda : janela.Relatorio().paginas.at(0).bandas)
            if (banda.banda->tipo == TipoBanda::Titulo) titulos << banda.textos;
    });
    AbaMes aba(cenario.base.banco(), QStringLiteral("1"));
    EscolheMes(aba, 2026, 3);
    ControleDaJanela<QComboBox>(aba, "cbFuncionario")->setCurrentIndex(0);  // Todos
    auto* visualizar = ControleDaJanela<QPushButton>(aba, "btnVisualizar");
    visualizar->click();
    QCOMPARE(cenario.caixas.textos(),
             QStringList{QStringLiteral("Escolha um funcionário, na lista ou na tabela, para visualizar o seu relatório.")});
    auto* tabela = ControleDaJanela<QTableWidget>(aba, "tabela");
    tabela->setCurrentCell(LinhasDe(*tabela, QStringLiteral("Bruno Lima")).first(), AbaMes::Data);
    visualizar->click();
    ControleDaJanela<QComboBox>(aba, "cbFuncionario")->setCurrentIndex(1);
    visualizar->click();
    DefineExibicaoVisualizacao({});
    QCOMPARE(titulos.size(), 2);
    QVERIFY2(titulos[0].contains(QStringLiteral("Bruno Lima")), qPrintable(titulos[0].join('|')));
    QVERIFY2(titulos[1].contains(QStringLiteral("Ana Paula")), qPrintable(titulos[1].join('|')));
    QCOMPARE(cenario.caixas.mostradas.size(), 1);
}

void TstMesGestao::verificacao_data() {
    AdicionaColunaMotor();
    QTest::addColumn<QString>("alteracao");  // a row changed past the journal's guards
    QTest::addColumn<QString>("inicio");
    for (MotorTeste m : Motores()) {
        LinhaMotor(m, "íntegro") << QString()
                                 << QStringLiteral("Registro de ponto íntegro: 25 registro(s), NSR de 1 a 25 sem falta, cadeia de hash conferida.");
        LinhaMotor(m, "hash alterado") << QStringLiteral("UPDATE DIARIO_PONTO SET HASH_SHA256 = '%1' WHERE NSR = 3").arg(QString(64, QLatin1Char('0')))
                                       << QStringLiteral("O registro de ponto está quebrado. ");
        LinhaMotor(m, "estação alterada") << QStringLiteral("UPDATE DIARIO_PONTO SET ESTACAO = 'OUTRA' WHERE NSR = 3")
                                          << QStringLiteral("O registro de ponto não confere com a sua cadeia própria: 1 linha(s) alterada(s).");
    }
}

// The journal of the station's 25 punches checks whole, and the box says so; one row
// changed behind the guards, the box is an error naming what no longer holds: the AFD's
// chain, or the journal's own chain over every column.
void TstMesGestao::verificacao() {
    CENARIO_PONTO(cenario);
    QFETCH(QString, alteracao);
    QFETCH(QString, inicio);
    Prepara(cenario);
    if (QTest::currentTestFailed()) return;
    if (!alteracao.isEmpty()) {
        cenario.base.executa(cenario.base.motor() == MotorTeste::SQLite ? QStringLiteral("DROP TRIGGER DIARIO_PONTO_SEM_ALTERACAO")
                                                                        : QStringLiteral("ALTER TABLE DIARIO_PONTO DISABLE TRIGGER USER"));
        cenario.base.executa(alteracao);
    }
    AbaMes aba(cenario.base.banco(), QStringLiteral("1"));
    ControleDaJanela<QPushButton>(aba, "btnVerificar")->click();
    QCOMPARE(cenario.caixas.mostradas.size(), 1);
    const MensagemMostrada& caixa = cenario.caixas.mostradas[0];
    QCOMPARE(caixa.tipo, alteracao.isEmpty() ? MensagemMostrada::Informacao : MensagemMostrada::Erro);
    QVERIFY2(caixa.texto.startsWith(inicio), qPrintable(caixa.texto));
}

void TstMesGestao::controlesComNomeAcessivel() {
    CenarioPonto cenario(MotorTeste::SQLite);
    Prepara(cenario);
    AbaMes aba(cenario.base.banco(), QStringLiteral("1"));
    QCOMPARE(NomesDiferentesDosRotulos(aba), QStringList());
    QCOMPARE(ControlesSemNome(aba), QStringList());
    QCOMPARE(ControleDaJanela<QDateEdit>(aba, "edMes")->accessibleName(), QStringLiteral("Mês"));
    QCOMPARE(ControleDaJanela<QComboBox>(aba, "cbFuncionario")->accessibleName(), QStringLiteral("Funcionário"));
    QCOMPARE(ControleDaJanela<QPushButton>(aba, "btnExportar")->accessibleName(), QStringLiteral("Exportar relatórios"));
    QCOMPARE(ControleDaJanela<QPushButton>(aba, "btnAfd")->accessibleName(), QStringLiteral("Gerar AFD"));
    QCOMPARE(ControleDaJanela<QPushButton>(aba, "btnVerificar")->accessibleName(), QStringLiteral("Verificar registro"));
    QCOMPARE(ControleDaJanela<QComboBox>(aba, "cbEspelho")->accessibleName(), QStringLiteral("Espelho de ponto"));
    QCOMPARE(ControleDaJanela<QPushButton>(aba, "btnEspelho")->accessibleName(), QStringLiteral("Exportar espelho"));
    QCOMPARE(ControleDaJanela<QPushButton>(aba, "btnAej")->accessibleName(), QStringLiteral("Exportar AEJ"));
    QCOMPARE(ControleDaJanela<QLineEdit>(aba, "edCertificado")->accessibleName(), QStringLiteral("Certificado do AFD e do AEJ"));
    QCOMPARE(ControleDaJanela<QLineEdit>(aba, "edSenhaCertificado")->accessibleName(), QStringLiteral("Senha do certificado"));
}

QTEST_MAIN(TstMesGestao)
#include "tst_mes_gestao.moc"
