// The banded renderer on rows held in memory: where the bands fall on the pages, the
// aggregates, the page numbers, and the rules' order.

#include "reports/FonteRelatorio.h"
#include "reports/LayoutRelPontos.h"
#include "reports/RelatorioPreparado.h"
#include "settings/Erro.h"
#include "RelogioTeste.h"

#include <QtTest>

namespace {

// Rows of the PONTOS columns, only DATA filled.
class FonteMemoria : public FonteDados {
public:
    // One entry for each row; std::nullopt stands for a row whose DATA is null.
    explicit FonteMemoria(QList<std::optional<TDateTime>> datas) : datas_(std::move(datas)) {}
    // The index is the position in Colunas, the same number Texto and Valor receive. An unknown
    // name throws, so a layout asking for a column that is not listed fails at once.
    int IndiceColuna(const QString& nome) const override {
        const int indice = Colunas.indexOf(nome);
        if (indice < 0) throw Erro(QStringLiteral("Campo '%1' não encontrado.").arg(nome));
        return indice;
    }
    // Rewinding is what lets one source feed several reports, as agregados does.
    void Primeiro() override { atual_ = 0; }
    bool Fim() const override { return atual_ >= datas_.size(); }
    void Proximo() override { ++atual_; }
    // Column 1 is DATA, by its place in Colunas; moving that entry means changing the number here
    // and in Valor. The current row is read without a bounds check, so Fim() must be false.
    QString Texto(int coluna) const override {
        return coluna == 1 && datas_[atual_] ? DateToStr(*datas_[atual_]) : QString();
    }
    // A null date gives an invalid QVariant rather than some default date, so an aggregate can
    // tell it apart and skip it.
    QVariant Valor(int coluna) const override {
        return coluna == 1 && datas_[atual_] ? QVariant(*datas_[atual_]) : QVariant();
    }

private:
    inline static const QStringList Colunas{"COD_USUARIO", "DATA",   "DIA_SEMANA", "ENTRADA1", "SAIDA1",
                                            "ENTRADA2",    "SAIDA2", "EXTRA1",     "EXTRA2",   "ADIANTADO",
                                            "ATRASADO",    "CREDITO", "DEBITO",    "TOTAL_DIA"};
    QList<std::optional<TDateTime>> datas_;
    qsizetype atual_ = 0;
};

// Consecutive days from 1 January 2024: 3 gives 01/01, 02/01 and 03/01, and 0 gives an empty
// source.
QList<std::optional<TDateTime>> Dias(int quantos) {
    QList<std::optional<TDateTime>> datas;
    for (int i = 0; i < quantos; ++i) datas << EncodeDate(2024, 1, 1) + i;
    return datas;
}

// Returns the first band of that kind in page order, so for the footer it is page 1's. A report
// without such a band gives an empty list, on which at() must not be called.
QStringList TextosDo(const RelatorioPreparado& relatorio, TipoBanda tipo) {
    for (const PaginaImpressa& pagina : relatorio.paginas)
        for (const BandaImpressa& banda : pagina.bandas)
            if (banda.banda->tipo == tipo) return banda.textos;
    return {};
}

}  // namespace

class TesteRelatorioBandas : public QObject {
    Q_OBJECT

private slots:
    void paginacao_data();
    void paginacao();
    void agregados();
    void regrasNaOrdemDeImpressao();
};

void TesteRelatorioBandas::paginacao_data() {
    QTest::addColumn<int>("linhas");
    QTest::addColumn<QList<int>>("linhasPorPagina");
    QTest::addColumn<int>("paginaDoSumario");
    // A4 less 10 mm margins: 277 mm, of which the footer takes 6.6; the title 32.8, each
    // row 4.8, the summary 49.7.
    QTest::newRow("sem linhas") << 0 << QList<int>{0} << 1;
    // 32.8 + 39 × 4.8 + 49.7 = 269.7 mm, within the 270.4 left above the footer. One more row
    // makes 274.5, and the summary moves to page 2.
    QTest::newRow("sumário ainda cabe") << 39 << QList<int>{39} << 1;
    QTest::newRow("sumário vai para a página 2") << 40 << QList<int>{40, 0} << 2;
    // 32.8 + 49 × 4.8 = 268.0 mm fits and a fiftieth row would reach 272.8, so page 1 holds 49.
    QTest::newRow("página 1 cheia") << 49 << QList<int>{49, 0} << 2;
    QTest::newRow("uma linha na página 2") << 50 << QList<int>{49, 1} << 2;
    // Further pages have no title: 56 × 4.8 = 268.8 mm fits and 57 rows would need 273.6. The
    // summary then gets a third page to itself.
    QTest::newRow("página 2 cheia") << 105 << QList<int>{49, 56, 0} << 3;
    QTest::newRow("três páginas") << 150 << QList<int>{49, 56, 45} << 3;
}

void TesteRelatorioBandas::paginacao() {
    QFETCH(int, linhas);
    QFETCH(QList<int>, linhasPorPagina);
    QFETCH(int, paginaDoSumario);
    const LayoutRelatorio layout = LayoutRelPontos({});
    FonteMemoria fonte(Dias(linhas));

    const RelatorioPreparado relatorio = PreparaRelatorio(layout, fonte);

    QCOMPARE(relatorio.paginas.size(), size_t(linhasPorPagina.size()));
    for (size_t p = 0; p < relatorio.paginas.size(); ++p) {
        const auto& bandas = relatorio.paginas[p].bandas;
        int detalhes = 0;
        double fimAnterior = 0;
        for (const BandaImpressa& banda : bandas) {
            if (banda.banda->tipo == TipoBanda::Detalhe) ++detalhes;
            // The small tolerance absorbs rounding from adding up heights such as 4.8.
            QVERIFY(banda.topo >= fimAnterior - 1e-9);  // bands never overlap
            fimAnterior = banda.topo + banda.banda->altura;
            QVERIFY(fimAnterior <= 277 + 1e-9);
            // Holds in both directions: the title must be the first band of page 1 and may appear
            // nowhere else.
            QCOMPARE(banda.banda->tipo == TipoBanda::Titulo, p == 0 && &banda == &bandas.front());
            // The footer closes each page, so the summary, being the last content, is next to last
            // on its page and on no other.
            QCOMPARE(banda.banda->tipo == TipoBanda::Sumario, int(p) + 1 == paginaDoSumario && &banda == &bandas[bandas.size() - 2]);
        }
        QCOMPARE(detalhes, linhasPorPagina[int(p)]);
        QCOMPARE(bandas.back().banda->tipo, TipoBanda::Rodape);
        // The footer is fixed to the bottom margin, at 270.4 mm, even on a page with few rows.
        QCOMPARE(bandas.back().topo, 277 - 6.6);
        QCOMPARE(bandas.back().textos.last(), QString::number(p + 1));
    }
    QCOMPARE(TextosDo(relatorio, TipoBanda::Sumario).at(6), QString::number(linhas));  // COUNT
}

// MIN and MAX order the values, not their texts, and skip nulls; they restart with each report.
void TesteRelatorioBandas::agregados() {
    const LayoutRelatorio layout = LayoutRelPontos({});
    // The values are chosen so that text order gives other answers: as texts the smallest would be
    // 05/01/2024 and the largest 28/02/2024. The null row is left out of both but still counted,
    // hence 5.
    FonteMemoria fonte({EncodeDate(2024, 2, 28), EncodeDate(2024, 3, 15), std::nullopt, EncodeDate(2023, 12, 20),
                        EncodeDate(2024, 1, 5)});
    for (int vez = 0; vez < 2; ++vez) {
        const QStringList sumario = TextosDo(PreparaRelatorio(layout, fonte), TipoBanda::Sumario);
        QCOMPARE(sumario.mid(1, 6), QStringList({"Periodo:", "20/12/2023", "à", "15/03/2024", "Total dias:", "5"}));
    }
}

// Print-time rules run as the bands print: the title's before any detail's, the summary's
// last, so values the title's rule works out reach the summary.
void TesteRelatorioBandas::regrasNaOrdemDeImpressao() {
    // Fixes the clock for the whole test; the date in the summary and the date and time in the
    // footer are checked against it.
    const RelogioTeste relogio(EncodeDate(2024, 5, 2) + EncodeTime(7, 5, 9));
    QStringList ordem;
    QString total;
    RegrasRelPontos regras;
    // Leaves its own text alone and only sets the shared total, which the summary's rule prints
    // later. Were the summary's rule run first, it would print an empty text.
    regras.codigo = [&](QString&) { ordem << "codigo"; total = "12,50"; };
    regras.nome = [&](QString& texto) { ordem << "nome"; texto = "FULANO"; };
    regras.semana = [&](QString&) { ordem << "semana"; };
    regras.total = [&](QString& texto) { ordem << "total"; texto = total; };
    const LayoutRelatorio layout = LayoutRelPontos(regras);
    FonteMemoria fonte(Dias(2));

    const RelatorioPreparado relatorio = PreparaRelatorio(layout, fonte);

    // Within the title nome runs before codigo; semana then runs once for each of the two rows,
    // and total comes last.
    QCOMPARE(ordem, QStringList({"nome", "codigo", "semana", "semana", "total"}));
    QVERIFY(TextosDo(relatorio, TipoBanda::Titulo).contains("FULANO"));
    const QStringList sumario = TextosDo(relatorio, TipoBanda::Sumario);
    QVERIFY(sumario.contains("12,50"));
    QVERIFY(sumario.contains("Credito"));  // no rule: the design text prints
    QVERIFY(sumario.contains("02/05/2024"));
    QVERIFY(TextosDo(relatorio, TipoBanda::Rodape).contains("02/05/2024 07:05:09"));
}

QTEST_MAIN(TesteRelatorioBandas)
#include "tst_relatorio_bandas.moc"
