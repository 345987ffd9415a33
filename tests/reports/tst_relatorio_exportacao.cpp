// Each format the preview saves, read back by the program made for it (a PDF reader,
// LibreOffice for the spreadsheet and RTF, Python's csv and HTML parsers), holds the rows,
// the totals and the pages the preview shows; the spreadsheet's cells are typed.

#include "LeitoresSaida.h"
#include "MensagensRoteiro.h"
#include "RelatorioTeste.h"
#include "attendance/uPontos.h"
#include "windows/frRelPontos.h"
#include "settings/Erro.h"
#include "attendance/uUsuario.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <sys/stat.h>

// Makes the enum known to Qt's meta-type system, which carries it as a test column. The macro has
// to stand outside any namespace.
Q_DECLARE_METATYPE(FormatoExportacao)

namespace {

using Leitor = std::function<QList<QStringList>(const QString& arquivo)>;

// Anchored at both ends, so a word merely containing a date does not match. It checks the shape
// only, not whether the day exists.
const QRegularExpression Data(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$"));

// The lines whose first word is a date and second a weekday: the detail lines.
QList<QStringList> Detalhes(const QList<QStringList>& linhas) {
    // Requiring a weekday after the date keeps out other lines that begin with a date, such as one
    // holding a date and a time.
    static const QStringList dias{QStringLiteral("Domingo"), QStringLiteral("Segunda"), QStringLiteral("Terça"),
                                  QStringLiteral("Quarta"),  QStringLiteral("Quinta"),  QStringLiteral("Sexta"),
                                  QStringLiteral("Sábado")};
    QList<QStringList> detalhes;
    for (const QStringList& linha : linhas)
        if (linha.size() > 1 && Data.match(linha[0]).hasMatch() && dias.contains(linha[1])) detalhes << linha;
    return detalhes;
}

// How many lines hold the sequence of words.
int Ocorrencias(const QList<QStringList>& linhas, const QStringList& sequencia) {
    // Counts lines, not matches: the break stops at the first match in a line. A line shorter than
    // the sequence never enters the inner loop.
    int vezes = 0;
    for (const QStringList& linha : linhas)
        for (qsizetype i = 0; i + sequencia.size() <= linha.size(); ++i)
            if (linha.mid(i, sequencia.size()) == sequencia) {
                ++vezes;
                break;
            }
    return vezes;
}

bool TemSequencia(const QList<QStringList>& linhas, const QStringList& sequencia) { return Ocorrencias(linhas, sequencia) > 0; }

// Dropping empty parts makes the comparison blind to how many spaces a format uses to align its
// columns.
QStringList Palavras(const QString& texto) { return texto.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// The date and time are those initTestCase gives the report, 3 June 2024 at 08:30; changing one
// means changing the other.
QStringList Rodape(int pagina) {
    return Palavras(QStringLiteral("VESK - Tolvan Data/Hora 03/06/2024 08:30:00 Pagina - %1").arg(pagina));
}

// A file that cannot be opened gives empty content, so the comparison that follows fails instead
// of the read.
QByteArray Conteudo(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Name with a comma, quotes, an accent and braces: each format must keep it whole.
const QString NomeDificil = QStringLiteral("CONCEIÇÃO, ANA \"TUCA\" {RH}");

constexpr int Dias = 130;  // three pages: 49 rows, 56 rows, 25 rows and the summary
// Depends on Dias, as do the literal totals in the tests: 130 days, 32,50 and 1072,50 hours.
constexpr int Paginas = 3;

}  // namespace

// initTestCase does the costly work once: it builds the report, saves it in every format from a
// single preview and has LibreOffice convert two of the files. Most tests only read those files
// and compare them with esperadas_, so they depend on it but not on each other;
// arquivoQueNaoSeGrava opens a second preview of the same report.
class TesteRelatorioExportacao : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void formato_data();
    void formato();
    void paginas();
    void planilhaTipada();
    void planilhaImpressa();
    void arquivoQueNaoSeGrava();
    void arquivosDoDono();

private:
    QString Arquivo(FormatoExportacao formato) const { return arquivos_.value(formato); }
    // Where LibreOffice left its conversion: the same base name, in the libreoffice subfolder,
    // with the new extension. The saved names repeat the format's extension before the dot, so the
    // spreadsheet and the RTF document, both converted to PDF, do not overwrite each other.
    QString Convertido(FormatoExportacao formato, const QString& extensao) const {
        return QFileInfo(Arquivo(formato)).completeBaseName().prepend(pasta_.path() + QStringLiteral("/libreoffice/")) +
               QLatin1Char('.') + extensao;
    }

    QTemporaryDir pasta_;
    std::unique_ptr<BaseTeste> base_;
    // Built on the database in base_, so it must be released first; cleanupTestCase keeps that
    // order.
    std::unique_ptr<RelatorioTeste> relatorio_;
    QList<PontoTeste> pontos_;
    QList<QStringList> esperadas_;  // the detail lines, word by word
    // What the preview itself showed, kept as the reference for the saved files.
    PreviaCapturada previa_;
    // Filled while the preview is open in initTestCase. Arquivo gives an empty path for a format
    // that was not saved.
    QMap<FormatoExportacao, QString> arquivos_;
};

// One report of three pages, saved from its preview in every format; LibreOffice reads
// the spreadsheet (as it shows it, and printed) and the RTF document (printed).
void TesteRelatorioExportacao::initTestCase() {
    // Under this mask an ordinary new file would be readable by group and others, so
    // arquivosDoDono can tell that the export itself restricts its files.
    umask(022);
    base_ = std::make_unique<BaseTeste>(MotorTeste::SQLite);
    relatorio_ = std::make_unique<RelatorioTeste>(*base_, Dia(2024, 6, 3) + Hora(8, 30));
    base_->executa(QStringLiteral("UPDATE USUARIOS SET NOME = $1"), {ParamTexto(QString(NomeDificil))});
    // The name was changed in the database, so the users are loaded again and the current one is
    // located anew in the fresh list; otherwise the report could still print the old name.
    CarregaUsuarios(base_->banco(), relatorio_->escala, relatorio_->usuarios);
    relatorio_->usuarios.atual = relatorio_->usuarios.lista->LocalizaCodigo(CodigoUsuario);
    pontos_ = DiasUteis(Dia(2024, 3, 1), Dias);
    // Gives the first row its two extra hours, so that all six time columns are filled in the row
    // planilhaTipada examines.
    pontos_[0].horas[4] = Hora(18, 0);
    pontos_[0].horas[5] = Hora(19, 30);
    pontos_[1].debito = Hora(0, 20);
    pontos_[1].atrasado = true;
    relatorio_->Insere(pontos_);
    // The expected lines follow the order of the report's columns. An empty hour adds no word,
    // because a blank cell leaves none when a file is read back, so lines differ in length.
    for (const PontoTeste& p : pontos_) {
        QStringList linha{DateToStr(p.data), NomeDoDia(p.data)};
        for (const auto& hora : p.horas)
            if (hora) linha << TimeToStr(*hora);
        linha << (p.adiantado ? QStringLiteral("True") : QStringLiteral("False"))
              << (p.atrasado ? QStringLiteral("True") : QStringLiteral("False"));
        for (const auto& hora : {p.credito, p.debito, p.total})
            if (hora) linha << TimeToStr(*hora);
        esperadas_ << linha;
    }
    relatorio_->Filtra(CodigoUsuario, false);
    // The callback receives the preview window while it is open and saves every format from it, so
    // all the files come from one prepared report. The capture must exist before MostraRelatorio
    // is called.
    CapturaPrevia captura(pasta_.path(), [this](TfrmVisualizacao& janela) {
        for (const DescricaoFormato& descricao : FormatosExportacao()) {
            const QString arquivo = pasta_.filePath(QStringLiteral("relatorio-%1.%1").arg(descricao.extensao));
            janela.Salva(arquivo, descricao.formato);
            arquivos_[descricao.formato] = arquivo;
        }
    });
    MostraRelatorio(relatorio_->dados());
    // Must come before the index below: with no preview captured there would be no element 0.
    QCOMPARE(captura.previas.size(), 1);
    previa_ = captura.previas[0];
    QCOMPARE(previa_.paginas, Paginas);
    // Settles that the preview is right before any file is judged against the same lines.
    QCOMPARE(LinhasDePalavras(previa_.detalhes), esperadas_);  // what the preview shows

    const QString convertidos = pasta_.filePath(QStringLiteral("libreoffice"));
    // The flat XML form keeps each cell's type and value beside its shown text, which
    // planilhaTipada needs; the PDF shows how the sheet and the RTF document print.
    ConverteComLibreOffice({Arquivo(FormatoExportacao::Planilha)}, QStringLiteral("fods"), convertidos);
    ConverteComLibreOffice({Arquivo(FormatoExportacao::Planilha), Arquivo(FormatoExportacao::Rtf)}, QStringLiteral("pdf"),
                           convertidos);
}

void TesteRelatorioExportacao::cleanupTestCase() {
    relatorio_.reset();
    base_.reset();
}

// Each row pairs a format with a reader that turns its file into lines of words, so one test
// serves them all. The spreadsheet and RTF readers ignore the path they are given and read
// LibreOffice's conversion instead.
void TesteRelatorioExportacao::formato_data() {
    QTest::addColumn<FormatoExportacao>("formato");
    QTest::addColumn<Leitor>("leitor");
    QTest::addColumn<bool>("paginado");  // every page's footer, or the data once with one footer at the end
    QTest::newRow("texto") << FormatoExportacao::Texto
                           << Leitor([](const QString& a) { return LinhasDePalavras(QString::fromUtf8(Conteudo(a))); }) << true;
    QTest::newRow("csv") << FormatoExportacao::Csv << Leitor([](const QString& a) { return LinhasDePalavras(LeCsv(a)); })
                         << false;
    QTest::newRow("html") << FormatoExportacao::Html << Leitor([](const QString& a) { return LinhasDePalavras(LeHtml(a)); })
                          << true;
    QTest::newRow("planilha") << FormatoExportacao::Planilha << Leitor([this](const QString&) {
        return LinhasDePalavras(TextosDaPlanilha(LePlanilhaFods(Convertido(FormatoExportacao::Planilha, QStringLiteral("fods")))));
    }) << false;
    QTest::newRow("rtf impresso") << FormatoExportacao::Rtf << Leitor([this](const QString&) {
        return LinhasDePalavras(TextoPdf(Convertido(FormatoExportacao::Rtf, QStringLiteral("pdf"))));
    }) << true;
    QTest::newRow("pdf") << FormatoExportacao::Pdf << Leitor([](const QString& a) { return LinhasDePalavras(TextoPdf(a)); })
                         << true;
}

void TesteRelatorioExportacao::formato() {
    QFETCH(FormatoExportacao, formato);
    QFETCH(Leitor, leitor);
    QFETCH(bool, paginado);
    const QList<QStringList> linhas = leitor(Arquivo(formato));

    QCOMPARE(Detalhes(linhas), esperadas_);
    // 130 days of 08:15 (one with 20 minutes of debit recorded) against 130 days of 8 hours.
    const QStringList totais[] = {
        Palavras(QStringLiteral("Periodo: 01/03/2024 à ") + DateToStr(pontos_.last().data)),
        Palavras(QStringLiteral("Total dias: 130 dias")),
        Palavras(QStringLiteral("Total creditos: 32,50 horas")),
        Palavras(QStringLiteral("Total debitos: 0,00 horas")),
        Palavras(QStringLiteral("Total serviço: 1072,50 horas")),
        Palavras(QStringLiteral("Relatório de Pontos")),
        Palavras(QStringLiteral("Nome: ") + NomeDificil + QStringLiteral(" Codigo: 7")),
        Palavras(QStringLiteral("Data Semana Entrada1 Saida1 Entrada2 Saida2 Extra1 Extra2 Adiant. Atrasad. Credito Debito Total")),
        Palavras(QStringLiteral("Data: 03/06/2024")),
        Palavras(QStringLiteral("Confirmo as informações acima.")),
        Rodape(Paginas),
    };
    // 1072,50 is 130 × 8,25 hours and 32,50 is 130 × 0,25. The 20 minutes recorded as debit on the
    // second day print in its row but do not enter the total, which stays 0,00.
    for (const QStringList& sequencia : totais) QVERIFY2(TemSequencia(linhas, sequencia), qPrintable(sequencia.join(' ')));
    // The last footer was checked above for every format. The footers of pages 1 and 2 must be
    // present in a paged format and absent from one that writes the data once.
    for (int pagina = 1; pagina < Paginas; ++pagina)
        QVERIFY2(TemSequencia(linhas, Rodape(pagina)) == paginado, qPrintable(Rodape(pagina).join(' ')));
    // The title, the headings and the summary once.
    QCOMPARE(Ocorrencias(linhas, totais[5]), 1);
    QCOMPARE(Ocorrencias(linhas, totais[7]), 1);
    QCOMPARE(Ocorrencias(linhas, totais[4]), 1);
    // The preview showed the same totals.
    QVERIFY(previa_.sumario.contains(QStringLiteral("32,50")) && previa_.sumario.contains(QStringLiteral("1072,50")));
}

// The formats with pages break where the report does.
void TesteRelatorioExportacao::paginas() {
    QCOMPARE(PaginasPdf(Arquivo(FormatoExportacao::Pdf)), Paginas);

    const QString rtf = Convertido(FormatoExportacao::Rtf, QStringLiteral("pdf"));
    QCOMPARE(PaginasPdf(rtf), Paginas);  // as LibreOffice Writer lays the document out
    for (int pagina = 1; pagina <= Paginas; ++pagina) {
        const QList<QStringList> linhas = LinhasDePalavras(TextoPdf(rtf, pagina));
        // The footer must be the last line of its own page, which catches a break that falls too
        // early or too late.
        QCOMPARE(linhas.last(), Rodape(pagina));
        const QList<QStringList> impressas = LinhasDePalavras(TextoPdf(Arquivo(FormatoExportacao::Pdf), pagina));
        // Page by page, the RTF document must hold the same rows as the exported PDF.
        QCOMPARE(Detalhes(linhas), Detalhes(impressas));
    }

    // The form feed separates pages and does not follow the last one: three pages have two of
    // them, and a trailing one would make a fourth, empty part.
    const QList<QByteArray> paginasTexto = Conteudo(Arquivo(FormatoExportacao::Texto)).split('\f');
    QCOMPARE(paginasTexto.size(), Paginas);
    for (int pagina = 1; pagina <= Paginas; ++pagina)
        QCOMPARE(LinhasDePalavras(QString::fromUtf8(paginasTexto[pagina - 1])).last(), Rodape(pagina));

    const QString html = QString::fromUtf8(Conteudo(Arquivo(FormatoExportacao::Html)));
    QCOMPARE(html.count(QStringLiteral("<div class=\"pagina\">")), Paginas);
    QVERIFY(html.contains(QStringLiteral("@page{size:210.00mm 297.00mm;margin:0}")));
    // The pattern stays on one line and within the braces of the .pagina rule, so a break-after
    // belonging to another rule does not satisfy it.
    QVERIFY(QRegularExpression(QStringLiteral("@media print\\{[^\\n]*\\.pagina\\{[^}]*break-after:page")).match(html).hasMatch());

    // Spreadsheet programs use the mark to recognise UTF-8; without it accented names may be read
    // in another encoding.
    QVERIFY(Conteudo(Arquivo(FormatoExportacao::Csv)).startsWith("\xEF\xBB\xBF"));  // UTF-8 byte-order mark
}

// Dates, times, counts and hours are values a spreadsheet computes with, shown as printed;
// names and flags are text; the summary's labels and values share two columns.
void TesteRelatorioExportacao::planilhaTipada() {
    const QList<QList<CelulaPlanilha>> planilha =
        LePlanilhaFods(Convertido(FormatoExportacao::Planilha, QStringLiteral("fods")));
    // Finds the first cell, row by row, whose shown text is exactly this one. {-1, -1} means there
    // is none.
    auto celula = [&](const QString& texto) -> std::pair<int, int> {
        for (int l = 0; l < planilha.size(); ++l)
            for (int c = 0; c < planilha[l].size(); ++c)
                if (planilha[l][c].texto == texto) return {l, c};
        return {-1, -1};
    };
    // value() gives a default for a position outside the sheet, so a cell that was not found has
    // an empty type and the comparison fails without an invalid access. The offset of 1 reaches
    // the value to the right of a label.
    auto tipo = [&](std::pair<int, int> posicao, int deslocamento = 0) {
        return planilha.value(posicao.first).value(posicao.second + deslocamento).tipo;
    };

    const auto [linhaData, colunaData] = celula(DateToStr(pontos_[0].data));
    QVERIFY(linhaData >= 0);
    const QList<CelulaPlanilha>& detalhe = planilha[linhaData];
    QCOMPARE(colunaData, 0);
    // One type for each of the 13 columns. An empty cell has no type, so the debit's place is an
    // empty string; the flags are text, not booleans.
    const QStringList tipos{"date", "string", "time", "time", "time", "time", "time", "time",
                            "string", "string", "time", "", "time"};  // no debit on the first day
    for (int c = 0; c < tipos.size(); ++c) QCOMPARE(detalhe.value(c).tipo, tipos[c]);
    QCOMPARE(detalhe[0].valor, QStringLiteral("2024-03-01"));
    // The value is a duration in ISO 8601 form, so 08:00 is stored as eight hours and not as text.
    QCOMPARE(detalhe[2].valor, QStringLiteral("PT08H00M00S"));
    QCOMPARE(detalhe[8].texto, QStringLiteral("False"));

    const auto dias = celula(QStringLiteral("Total dias:"));
    QCOMPARE(tipo(dias, 1), QStringLiteral("float"));
    // Indexes directly, which is sound only because the type check above has already failed if the
    // label or its neighbour is missing.
    QCOMPARE(planilha[dias.first][dias.second + 1].valor, QStringLiteral("130"));
    QCOMPARE(celula(QStringLiteral("Periodo:")).second, dias.second);
    QCOMPARE(tipo(celula(QStringLiteral("Periodo:")), 1), QStringLiteral("date"));

    const auto creditos = celula(QStringLiteral("Total creditos:"));
    const auto debitos = celula(QStringLiteral("Total debitos:"));
    const auto servico = celula(QStringLiteral("Total serviço:"));
    QCOMPARE(debitos.second, creditos.second);
    QCOMPARE(servico.second, creditos.second);
    const auto valorCreditos = celula(QStringLiteral("32,50"));
    const auto valorServico = celula(QStringLiteral("1072,50"));
    // Finds the amounts by their text and requires each on its label's row, with all of them in
    // one column.
    QCOMPARE(valorCreditos.first, creditos.first);
    QCOMPARE(valorServico.first, servico.first);
    QCOMPARE(valorServico.second, valorCreditos.second);
    QCOMPARE(celula(QStringLiteral("0,00")).second, valorCreditos.second);
    QCOMPARE(tipo(valorServico), QStringLiteral("float"));
    // The stored number has a decimal point while the cell shows a comma: the value does not
    // depend on how it is displayed.
    QCOMPARE(planilha[valorServico.first][valorServico.second].valor, QStringLiteral("1072.5"));

    QCOMPARE(tipo(celula(NomeDificil)), QStringLiteral("string"));
    QCOMPARE(tipo(celula(QStringLiteral("Codigo:")), 1), QStringLiteral("float"));
    QCOMPARE(tipo(celula(QStringLiteral("03/06/2024 08:30:00"))), QStringLiteral("date"));
}

// Printed from LibreOffice: A4 portrait, every column on the page, nothing cut or shown as
// "###", the headings again at the top of each further page.
void TesteRelatorioExportacao::planilhaImpressa() {
    const QString pdf = Convertido(FormatoExportacao::Planilha, QStringLiteral("pdf"));
    const int paginas = PaginasPdf(pdf);
    // LibreOffice paginates the sheet by its own measures, so the count need not be the report's
    // three. At least two pages are needed for the repeated headings to be tested at all.
    QVERIFY(paginas >= 2);
    const QStringList cabecalhos =
        Palavras(QStringLiteral("Data Semana Entrada1 Saida1 Entrada2 Saida2 Extra1 Extra2 Adiant. Atrasad. Credito Debito Total"));
    QList<QStringList> todas;
    for (int pagina = 1; pagina <= paginas; ++pagina) {
        const QList<QStringList> linhas = LinhasDePalavras(TextoPdf(pdf, pagina));
        QVERIFY2(TemSequencia(linhas, cabecalhos), qPrintable(QStringLiteral("página %1").arg(pagina)));
        todas << linhas;
    }
    // Compared after joining the pages, so a row lost or repeated at a page break would show.
    QCOMPARE(Detalhes(todas), esperadas_);
    QVERIFY(TemSequencia(todas, Palavras(QStringLiteral("Nome: ") + NomeDificil + QStringLiteral(" Codigo: 7"))));
    // This page number is the report's, written in the sheet as text, and is unrelated to the
    // number of printed sheets.
    QVERIFY(TemSequencia(todas, Rodape(Paginas)));
    // A spreadsheet shows "###" in place of a number or date its column is too narrow for.
    QVERIFY(!TextoPdf(pdf).contains(QStringLiteral("###")));
    const QList<PalavraPdf> palavras = PalavrasPdf(pdf, 1);
    QVERIFY(!palavras.isEmpty());
    // The right edge and baseline of each word on page 1 must lie within the 210 by 297 mm of A4
    // portrait.
    for (const PalavraPdf& palavra : palavras) QVERIFY(palavra.direita <= 210 && palavra.base <= 297);
}

void TesteRelatorioExportacao::arquivoQueNaoSeGrava() {
    MensagensRoteiro mensagens;
    CapturaPrevia captura(pasta_.path(), [this](TfrmVisualizacao& janela) {
        for (const DescricaoFormato& descricao : FormatosExportacao()) {
            try {
                // Neither "nao" nor "existe" was created in the temporary folder, so every format
                // must fail to open its file.
                janela.Salva(pasta_.filePath(QStringLiteral("nao/existe/relatorio.") + descricao.extensao), descricao.formato);
                // Reached only if Salva did not throw. QFAIL leaves just this callback, not the
                // whole test.
                QFAIL(qPrintable(descricao.extensao + QStringLiteral(": gravou numa pasta que não existe")));
            } catch (const std::exception& e) {
                QVERIFY2(MensagemDe(e).startsWith(QStringLiteral("Erro ao salvar o relatório.\r\nErro: ")), e.what());
            }
        }
    });
    MostraRelatorio(relatorio_->dados());
    // A failed save is reported to the caller as an exception and does not stop the preview from
    // being captured.
    QCOMPARE(captura.previas.size(), 1);
}

// Every format saved under the usual umask is its owner's alone: the report names people.
void TesteRelatorioExportacao::arquivosDoDono() {
    // Qt reports the rights of the owner and of the current user separately. The test owns the
    // files, so both pairs are expected, and any right for group or others breaks the equality.
    for (const DescricaoFormato& descricao : FormatosExportacao())
        QVERIFY2(QFileInfo(Arquivo(descricao.formato)).permissions() ==
                     (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                 qPrintable(descricao.extensao));
    // One file for each format and no more: a leftover whose name starts the same way would raise
    // the count.
    QCOMPARE(QDir(pasta_.path()).entryList({QStringLiteral("relatorio-*")}, QDir::Files).size(),
             static_cast<qsizetype>(FormatosExportacao().size()));  // no temporary file left beside them
}

QTEST_MAIN(TesteRelatorioExportacao)
#include "tst_relatorio_exportacao.moc"
