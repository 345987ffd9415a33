// RTF: one paragraph per report line, of the line's exact height, each cell behind a tab
// stop at its place on the page (left, centre or right as the item aligns); a page break
// after each page, so the document pages as the report does. The page footer is the
// document's own footer, in the bottom margin, with the page number as a field: a word
// processor then never pushes it onto a page of its own. A text wider than its room is
// condensed (\charscalex), as the printed report does, so it never runs into its neighbour.
#include "reports/EspacoTexto.h"
#include "reports/Exportadores.h"
#include "reports/LinhasRelatorio.h"

#include <QIODevice>
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

int Twips(double mm) { return static_cast<int>(std::lround(mm * 1440 / 25.4)); }

// Letters of the Latin-1 range as code-page escapes (\'e7), which every reader knows;
// others as Unicode escapes with "?" for readers without them.
QString EscapaRtf(const QString& texto) {
    QString rtf;
    for (const QChar c : texto) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            rtf += QLatin1Char('\\') + c;
        else if (c.unicode() < 128)
            rtf += c;
        else if (c.unicode() >= 0xA0 && c.unicode() <= 0xFF)
            rtf += QStringLiteral("\\'%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            rtf += QStringLiteral("\\u%1?").arg(static_cast<qint16>(c.unicode()));
    }
    return rtf;
}

class EscritorRtf {
public:
    explicit EscritorRtf(const LayoutRelatorio& layout) : layout_(layout) {
        for (const BandaRelatorio& banda : layout.bandas)
            for (const ItemRelatorio& item : banda.itens) {
                if (!fontes_.contains(item.fonte.families().value(0))) fontes_ << item.fonte.families().value(0);
                if (!cores_.contains(item.cor)) cores_ << item.cor;
            }
    }

    // The page setup, and the lines of the page footer as the document's footer.
    QString Cabecalho(const std::vector<const LinhaRelatorio*>& rodape) {
        QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl");
        for (qsizetype i = 0; i < fontes_.size(); ++i)
            rtf += QStringLiteral("{\\f%1\\fswiss %2;}").arg(i).arg(EscapaRtf(fontes_[i]));
        rtf += QStringLiteral("}\n{\\colortbl;");
        for (const QColor& cor : cores_)
            rtf += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(cor.red()).arg(cor.green()).arg(cor.blue());
        const BandaRelatorio* banda = layout_.Banda(TipoBanda::Rodape);
        rtf += QStringLiteral("}\n\\paperw%1\\paperh%2\\margl%3\\margr%3\\margt%3\\margb%4\\footery%3\n")
                   .arg(Twips(layout_.larguraPagina))
                   .arg(Twips(layout_.alturaPagina))
                   .arg(Twips(layout_.margem))
                   .arg(Twips(layout_.margem + (banda ? banda->altura : 0)));
        if (rodape.empty()) return rtf;
        rtf += QStringLiteral("{\\footer ");
        for (const LinhaRelatorio* linha : rodape) rtf += Paragrafo(*linha);
        return rtf + QStringLiteral("}\n");
    }

    QString Paragrafo(const LinhaRelatorio& linha) {
        const FormatoLinha& formato = Formato(linha);
        QString rtf = formato.cabecalho;
        for (size_t i = 0; i < linha.celulas.size(); ++i) {
            const CelulaRelatorio& celula = linha.celulas[i];
            const bool numeroPagina =
                celula.item->tipo == TipoItem::CampoSistema && celula.item->sistema == CampoDoSistema::NumeroPagina;
            rtf += formato.antesDoTexto[static_cast<qsizetype>(i)] + Condensacao(*linha.banda, celula) +
                   (numeroPagina ? QStringLiteral("\\chpgn") : EscapaRtf(celula.texto)) + QLatin1Char('}');
        }
        return rtf + QLatin1String("\\par\n");
    }

private:
    // "\charscalex87 " when the text must be condensed to 87 % of its width to fit its room.
    QString Condensacao(const BandaRelatorio& banda, const CelulaRelatorio& celula) {
        std::vector<double>& limites = limites_[&banda];
        if (limites.empty()) limites = LimitesDosTextos(banda, layout_.LarguraUtil());
        const ItemRelatorio& item = *celula.item;
        const double espaco = EspacoDoTexto(item, limites[static_cast<size_t>(&item - banda.itens.data())]);
        const double largura = medidor_.Largura(item.fonte, celula.texto);
        if (largura <= espaco || espaco <= 0) return {};
        return QStringLiteral("\\charscalex%1 ").arg(static_cast<int>(std::floor(100 * espaco / largura)));
    }

    // What a line of a band writes around its texts; the same for every line of that band.
    struct FormatoLinha {
        QString cabecalho;          // paragraph spacing and tab stops
        QStringList antesDoTexto;   // per cell: its tab and its font
    };

    const FormatoLinha& Formato(const LinhaRelatorio& linha) {
        FormatoLinha& formato = formatos_[linha.celulas.front().item];
        if (formato.cabecalho.isEmpty()) formato = MontaFormato(linha);
        return formato;
    }

    FormatoLinha MontaFormato(const LinhaRelatorio& linha) const {
        FormatoLinha formato;
        formato.cabecalho = QStringLiteral("\\pard\\plain\\sb%1\\sl-%2\\slmult0")
                                .arg(linha.inicioDeBanda ? Twips(linha.topo) : 0)
                                .arg(Twips(linha.altura));
        int ultimaParada = 0;
        for (const CelulaRelatorio& celula : linha.celulas) {
            const ItemRelatorio& item = *celula.item;
            int parada = Twips(item.esquerda);
            if (item.alinhamento == Alinhamento::Centro) parada = Twips(item.esquerda + item.largura / 2);
            if (item.alinhamento == Alinhamento::Direita) parada = Twips(item.esquerda + item.largura);
            QString antes;
            if (parada > 0) {
                parada = std::max(parada, ultimaParada + 1);
                if (item.alinhamento == Alinhamento::Centro) formato.cabecalho += QLatin1String("\\tqc");
                if (item.alinhamento == Alinhamento::Direita) formato.cabecalho += QLatin1String("\\tqr");
                formato.cabecalho += QStringLiteral("\\tx%1").arg(parada);
                antes = QStringLiteral("\\tab");
                ultimaParada = parada;
            }
            formato.antesDoTexto << antes + QStringLiteral("{\\f%1\\fs%2%3%4\\cf%5 ")
                                                .arg(fontes_.indexOf(item.fonte.families().value(0)))
                                                .arg(std::lround(item.fonte.pointSizeF() * 2))
                                                .arg(item.fonte.bold() ? QStringLiteral("\\b") : QString(),
                                                     item.fonte.italic() ? QStringLiteral("\\i") : QString())
                                                .arg(cores_.indexOf(item.cor) + 1);
        }
        formato.cabecalho += QLatin1Char(' ');
        return formato;
    }

    const LayoutRelatorio& layout_;
    QStringList fontes_;
    QList<QColor> cores_;
    std::unordered_map<const ItemRelatorio*, FormatoLinha> formatos_;  // by the line's first item
    std::unordered_map<const BandaRelatorio*, std::vector<double>> limites_;  // as LimitesDosTextos
    MedidorTexto medidor_;
};

}  // namespace

void EscreveRtf(const RelatorioPreparado& relatorio, QIODevice& saida) {
    EscritorRtf escritor(*relatorio.layout);
    const std::vector<LinhaRelatorio> linhas = LinhasDoRelatorio(relatorio);
    auto ehRodape = [](const LinhaRelatorio& linha) { return linha.banda->tipo == TipoBanda::Rodape; };
    std::vector<const LinhaRelatorio*> rodape;  // the first page's: all pages' differ in the number only
    for (const LinhaRelatorio& linha : linhas)
        if (ehRodape(linha) && linha.pagina == 0) rodape.push_back(&linha);
    QString rtf = escritor.Cabecalho(rodape);
    size_t pagina = 0;
    for (const LinhaRelatorio& linha : linhas) {
        if (ehRodape(linha)) continue;
        if (linha.pagina != pagina) rtf += QLatin1String("\\page\n");
        pagina = linha.pagina;
        rtf += escritor.Paragrafo(linha);
    }
    rtf += QLatin1String("}\n");
    saida.write(rtf.toLatin1());
}
