// The summary's values, as wide as they come (99999 days, 999999,99 hours), never touch
// or overprint their labels: in the PDF (read by poppler) and in the page image, which the
// preview and the printer draw the same way.

#include "LeitoresSaida.h"
#include "RelatorioTeste.h"
#include "attendance/uPontos.h"
#include "reports/Exportacao.h"
#include "reports/PinturaRelatorio.h"
#include "reports/RelatorioPontos.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// A gap below this counts as touching. 0.2 mm is about 2.4 pixels at 300 dpi, so a gap that passes
// leaves HaColunaBranca at least one whole column of pixels to test.
constexpr double FolgaMinima = 0.2;  // mm between a label and its value
constexpr int Dpi = 300;

// Gives the summary's day count and its three hour totals the texts of the case.
void ForcaResumo(LayoutRelatorio& layout, const QString& dias, const QString& horas) {
    // The new handlers must be in place before Prepara runs, since the prepared report is what
    // gets exported and drawn. They hold copies of the texts, not references to the caller's
    // strings.
    for (BandaRelatorio& banda : layout.bandas) {
        if (banda.tipo != TipoBanda::Sumario) continue;
        for (ItemRelatorio& item : banda.itens) {
            // The count is recognised by its aggregation. An hour total is recognised only by
            // already having an aoImprimir, so items without one, such as plain labels, keep their
            // text.
            if (item.tipo == TipoItem::Agregado && item.agregacao == Agregacao::Contagem)
                item.aoImprimir = [dias](QString& texto) { texto = dias; };
            else if (item.aoImprimir)
                item.aoImprimir = [horas](QString& texto) { texto = horas; };
        }
    }
}

// A negative 'topo' accepts the word on any line; otherwise its top may differ by less than 1.5.
// The pointer returned points into 'palavras', which must outlive it unchanged.
const PalavraPdf* Palavra(const QList<PalavraPdf>& palavras, const QString& texto, double topo = -1) {
    for (const PalavraPdf& palavra : palavras)
        if (palavra.texto == texto && (topo < 0 || qAbs(palavra.topo - topo) < 1.5)) return &palavra;
    // Words are compared whole, so a value run together with its label is not found and ends up
    // here.
    return nullptr;
}

// Some column of pixels between the two x positions (mm) is white over the line's height.
bool HaColunaBranca(const QImage& imagem, double de, double ate, double topo, double base) {
    // 300 / 25.4 is about 11.81 pixels per mm.
    const double pxPorMm = Dpi / 25.4;
    // Both ends round inwards, which leaves out pixels shared with the edge of a word. If that
    // leaves no column, the loop does not run and the answer is false.
    for (int x = qCeil(de * pxPorMm); x < qFloor(ate * pxPorMm); ++x) {
        bool branca = true;
        // Top and base round outwards, so ink on the edge of the line still counts. Only pure
        // white passes: the grey of a smoothed letter edge counts as ink.
        for (int y = qFloor(topo * pxPorMm); branca && y <= qCeil(base * pxPorMm); ++y)
            branca = imagem.pixel(x, y) == qRgb(255, 255, 255);
        if (branca) return true;
    }
    return false;
}

}  // namespace

class TesteRelatorioResumo : public QObject {
    Q_OBJECT

private slots:
    void valoresNaoTocamRotulos_data();
    void valoresNaoTocamRotulos();
};

// The rows widen step by step, so a failure shows from which width on the layout gives way.
void TesteRelatorioResumo::valoresNaoTocamRotulos_data() {
    QTest::addColumn<QString>("dias");
    QTest::addColumn<QString>("horas");
    QTest::newRow("um dia") << QStringLiteral("1") << QStringLiteral("0,00");
    QTest::newRow("um ano") << QStringLiteral("365") << QStringLiteral("3019,50");
    QTest::newRow("10000 linhas") << QStringLiteral("10000") << QStringLiteral("82500,00");
    QTest::newRow("o maior") << QStringLiteral("99999") << FormataDecimal(999999.99, 2, 2);
}

void TesteRelatorioResumo::valoresNaoTocamRotulos() {
    QFETCH(QString, dias);
    QFETCH(QString, horas);
    BaseTeste base(MotorTeste::SQLite);
    RelatorioTeste fixture(base, Dia(2024, 6, 3) + Hora(8, 30));
    // Few working days are enough, because the summary's texts are replaced below and do not
    // depend on the records.
    fixture.Insere(DiasUteis(Dia(2024, 3, 1), 2));
    fixture.Filtra(CodigoUsuario, false);
    RelatorioPontos relatorio;
    ForcaResumo(relatorio.qrRelatorio, dias, horas);
    relatorio.Abre(fixture.dados());
    const RelatorioPreparado preparado = relatorio.Prepara();
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("resumo.pdf"));
    // PDF and image come from the same prepared report, which lets positions read from one be used
    // on the other.
    ExportaRelatorio(preparado, FormatoExportacao::Pdf, pdf);
    const QImage imagem = PaginaComoImagem(preparado, 0, Dpi);
    // Named by day count, as in resumo-365.png, so two rows with the same count would overwrite
    // each other's image.
    imagem.save(PastaSaida() + QStringLiteral("/resumo-%1.png").arg(dias));

    const QList<PalavraPdf> palavras = PalavrasPdf(pdf, 1);
    const PalavraPdf* rotuloDias = Palavra(palavras, QStringLiteral("dias:"));
    // QVERIFY leaves the test on failure, so the pointers stored in the trios are never null.
    QVERIFY(rotuloDias);
    struct Trio {
        const PalavraPdf* rotulo;
        QString valor;
        QString unidade;
    };
    QList<Trio> trios{{rotuloDias, dias, QStringLiteral("dias")}};
    for (const char* rotulo : {"creditos:", "debitos:", "serviço:"}) {
        const PalavraPdf* palavra = Palavra(palavras, QString::fromUtf8(rotulo));
        QVERIFY2(palavra, rotulo);
        trios.append({palavra, horas, QStringLiteral("horas")});
    }
    for (const Trio& trio : trios) {
        // The same hours text and the word "horas" occur on several lines, so the label's top
        // picks the ones beside it.
        const PalavraPdf* valor = Palavra(palavras, trio.valor, trio.rotulo->topo);
        const PalavraPdf* unidade = Palavra(palavras, trio.unidade, trio.rotulo->topo);
        QVERIFY2(valor && unidade, qPrintable(trio.rotulo->texto + QLatin1Char(' ') + trio.valor));  // whole words
        QVERIFY2(valor->esquerda - trio.rotulo->direita >= FolgaMinima, qPrintable(trio.rotulo->texto));
        QVERIFY2(unidade->esquerda - valor->direita >= FolgaMinima, qPrintable(trio.unidade));
        // Covers the taller of the two words at both ends, so that ink of either one is seen.
        const double topo = qMin(valor->topo, trio.rotulo->topo), base = qMax(valor->base, trio.rotulo->base);
        // The PDF check compares word boxes; this one looks at the pixels drawn, where a letter
        // may reach beyond its box.
        QVERIFY2(HaColunaBranca(imagem, trio.rotulo->direita, valor->esquerda, topo, base), qPrintable(trio.rotulo->texto));
        QVERIFY2(HaColunaBranca(imagem, valor->direita, unidade->esquerda, topo, base), qPrintable(trio.unidade));
    }
}

// Drawing text into an image needs a GUI application, which the guiless main does not create. The
// moc file is included because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TesteRelatorioResumo)
#include "tst_relatorio_resumo.moc"
