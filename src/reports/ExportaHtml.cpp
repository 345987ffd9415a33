// HTML, one file: every page as a sheet of paper, every item at its place in millimetres.
// Each item of the layout gets one style class, so a page line costs only its texts.

#include "reports/Exportadores.h"

#include <QFile>
#include <QIODevice>

namespace {

// Two fixed decimals with a dot whatever the locale, as CSS requires: 12.5 gives "12.50mm".
QString Mm(double valor) { return QString::number(valor, 'f', 2) + QLatin1String("mm"); }

// Builds the CSS font shorthand: a bold 10 pt Arial gives "font:bold 10pt 'Arial',sans-serif;".
// The size must be set in points, since pointSizeF answers -1 for a font sized in pixels. The
// families go in by the last arg, so no later one scans their names for place markers.
QString FonteCss(const QFont& fonte) {
    QStringList familias;
    for (const QString& familia : fonte.families()) familias << QLatin1Char('\'') + familia + QLatin1Char('\'');
    familias << QStringLiteral("sans-serif");
    return QStringLiteral("font:%1%2%3pt %4;")
        .arg(fonte.italic() ? QStringLiteral("italic ") : QString(), fonte.bold() ? QStringLiteral("bold ") : QString())
        .arg(fonte.pointSizeF())
        .arg(familias.join(QLatin1Char(',')));
}

// Embeds the picture in the style itself, so the page needs no file beside it. The media type is
// fixed, so recurso must be an SVG; one that cannot be opened gives no background and leaves the
// item's box empty.
QString FiguraCss(const QString& recurso) {
    QFile arquivo(recurso);
    if (!arquivo.open(QIODevice::ReadOnly)) return {};
    return QStringLiteral("background:url(data:image/svg+xml;base64,%1) center/contain no-repeat;")
        .arg(QString::fromLatin1(arquivo.readAll().toBase64()));
}

// The position is relative to the item's band, not to the page. A width or height of zero is left
// out, and the box then takes the size of its content. Frames, lines and pictures return early, as
// font and alignment matter to texts only.
QString EstiloItem(const ItemRelatorio& item) {
    QString estilo = QStringLiteral("left:%1;top:%2;").arg(Mm(item.esquerda), Mm(item.topo));
    if (item.largura > 0) estilo += QStringLiteral("width:%1;").arg(Mm(item.largura));
    if (item.altura > 0) estilo += QStringLiteral("height:%1;").arg(Mm(item.altura));
    switch (item.tipo) {
    case TipoItem::Moldura:
        // With border-box the border is drawn inside the given width and height, so the frame
        // keeps its exact outer size.
        return estilo + QStringLiteral("border:0.25mm solid %1;box-sizing:border-box;").arg(item.cor.name());
    case TipoItem::Linha:
        return estilo + QStringLiteral("border-top:0.2mm solid %1;").arg(item.cor.name());
    case TipoItem::Figura:
        return estilo + FiguraCss(item.texto);
    default:
        break;
    }
    // Keeps runs of blanks and stops the browser from wrapping a text that is wider than its box.
    estilo += FonteCss(item.fonte) + QStringLiteral("color:%1;white-space:pre;").arg(item.cor.name());
    if (item.alinhamento != Alinhamento::Esquerda)
        estilo += item.alinhamento == Alinhamento::Centro ? QStringLiteral("text-align:center;")
                                                           : QStringLiteral("text-align:right;");
    return estilo;
}

// The sixth item of the third band is "b2i5". Estilos and EscreveHtml must number bands and items
// alike, or a text takes another item's place and style.
QString Classe(size_t banda, size_t item) { return QStringLiteral("b%1i%2").arg(banda).arg(item); }

QString Estilos(const LayoutRelatorio& layout) {
    QString css = QStringLiteral(
                      "body{background:#d8d8d8;margin:0;padding:8mm 0}"
                      ".pagina{position:relative;width:%1;height:%2;margin:0 auto 8mm;background:#fff;"
                      "box-shadow:0 0 2mm #888;overflow:hidden}"
                      ".banda{position:absolute;left:%3;width:%4}"
                      ".banda>*{position:absolute;display:block;margin:0;line-height:1.15}\n"
                      // Printed, each page of the report is a sheet of paper of its own (a hair
                      // shorter than the paper, so rounding never spills onto a blank sheet).
                      "@page{size:%1 %2;margin:0}\n"
                      "@media print{body{background:none;padding:0}"
                      ".pagina{margin:0;box-shadow:none;height:calc(%2 - 0.5mm);break-after:page;page-break-after:always}"
                      ".pagina:last-child{break-after:auto;page-break-after:auto}}\n")
                      .arg(Mm(layout.larguraPagina), Mm(layout.alturaPagina), Mm(layout.margem), Mm(layout.LarguraUtil()));
    // Appended after the arg call above, so nothing in an item's style is taken for a place
    // marker.
    for (size_t b = 0; b < layout.bandas.size(); ++b)
        for (size_t i = 0; i < layout.bandas[b].itens.size(); ++i)
            css += QLatin1Char('.') + Classe(b, i) + QLatin1Char('{') + EstiloItem(layout.bandas[b].itens[i]) +
                   QLatin1String("}\n");
    return css;
}

// Pointer arithmetic: banda must point into the bandas of this very layout, not to a copy of the
// band.
size_t IndiceBanda(const LayoutRelatorio& layout, const BandaRelatorio* banda) {
    return static_cast<size_t>(banda - layout.bandas.data());
}

}  // namespace

void EscreveHtml(const RelatorioPreparado& relatorio, QIODevice& saida) {
    const LayoutRelatorio& layout = *relatorio.layout;
    QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n<style>\n%2</style>\n</head>\n<body>\n")
                       .arg(layout.titulo.toHtmlEscaped(), Estilos(layout));
    for (const PaginaImpressa& pagina : relatorio.paginas) {
        html += QLatin1String("<div class=\"pagina\">\n");
        for (const BandaImpressa& impressa : pagina.bandas) {
            const size_t b = IndiceBanda(layout, impressa.banda);
            // The band's topo counts from the top margin, so the margin is added: 10 mm and a topo
            // of 25.5 give "top:35.50mm".
            html += QStringLiteral("<div class=\"banda\" style=\"top:%1;height:%2\">")
                        .arg(Mm(layout.margem + impressa.topo), Mm(impressa.banda->altura));
            for (size_t i = 0; i < impressa.banda->itens.size(); ++i) {
                // The texts run parallel to the band's items, so textos needs an entry for items
                // without text too.
                const QString& texto = impressa.textos[static_cast<qsizetype>(i)];
                const bool temTexto = impressa.banda->itens[i].TemTexto();
                // An empty text shows nothing and is left out; frames, lines and pictures are
                // written even so. Skipping does not shift i, so the classes of the items after it
                // still match.
                if (temTexto && texto.isEmpty()) continue;
                // One arg call fills all three places at once, so a "%1" within a report's text
                // stays as typed.
                html += QStringLiteral("<%1 class=\"%2\">%3</%1>")
                            .arg(temTexto ? QStringLiteral("span") : QStringLiteral("div"), Classe(b, i), texto.toHtmlEscaped());
            }
            html += QLatin1String("</div>\n");
        }
        html += QLatin1String("</div>\n");
    }
    html += QLatin1String("</body>\n</html>\n");
    saida.write(html.toUtf8());
}
