/*
 * Draws prepared report pages with a QPainter, on paged devices or into an image. Positions in
 * millimetres become device pixels through the device's logical resolution, so one layout gives
 * the same page at any resolution. Pinta walks the bands of a page and PintaItem draws each item
 * by its type. Text limits, font metrics and pictures are kept between pages, the first two by
 * address, so the layout must stay unchanged and in place while a PintorRelatorio is in use.
 */
#include "reports/PinturaRelatorio.h"

#include "reports/EspacoTexto.h"

#include "settings/Erro.h"

#include <QPagedPaintDevice>
#include <QSvgRenderer>

namespace {

constexpr double MmPorPolegada = 25.4;
constexpr double EspessuraMoldura = 0.25;  // mm
constexpr double EspessuraLinha = 0.2;     // mm

}  // namespace

PintorRelatorio::PintorRelatorio(QPainter& pintor)
    : pintor_(pintor),
      pxPorMmX_(pintor.device()->logicalDpiX() / MmPorPolegada),
      pxPorMmY_(pintor.device()->logicalDpiY() / MmPorPolegada) {
    pintor_.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
}

PintorRelatorio::~PintorRelatorio() = default;

void PintorRelatorio::Pinta(const RelatorioPreparado& relatorio, const PaginaImpressa& pagina) {
    const double margem = relatorio.layout->margem;
    for (const BandaImpressa& impressa : pagina.bandas) {
        // Bands are placed from the top margin and items from the band's corner, so the margin is
        // added once, here.
        const QPointF origem(margem * pxPorMmX_, (margem + impressa.topo) * pxPorMmY_);
        const auto& itens = impressa.banda->itens;
        const std::vector<double>& limites = Limites(*impressa.banda, relatorio.layout->LarguraUtil());
        for (size_t i = 0; i < itens.size(); ++i)
            PintaItem(itens[i], impressa.textos[static_cast<qsizetype>(i)], origem, limites[i]);
    }
}

// The width is not part of the key: the limits computed on the first call are returned for that
// band from then on.
const std::vector<double>& PintorRelatorio::Limites(const BandaRelatorio& banda, double larguraBanda) {
    auto achados = limites_.find(&banda);
    if (achados == limites_.end()) achados = limites_.insert(&banda, LimitesDosTextos(banda, larguraBanda));
    return *achados;
}

void PintorRelatorio::PintaItem(const ItemRelatorio& item, const QString& texto, QPointF origem, double limite) {
    switch (item.tipo) {
    case TipoItem::Moldura:
        pintor_.setPen(QPen(item.cor, EspessuraMoldura * pxPorMmX_));
        pintor_.setBrush(Qt::NoBrush);
        pintor_.drawRect(Caixa(item, origem));
        break;
    case TipoItem::Linha: {
        pintor_.setPen(QPen(item.cor, EspessuraLinha * pxPorMmX_));
        const QRectF caixa = Caixa(item, origem);
        pintor_.drawLine(caixa.topLeft(), caixa.topRight());
        break;
    }
    case TipoItem::Figura:
        // Figura keeps the picture's proportions, so it may not fill its box.
        Figura(item.texto).render(&pintor_, Caixa(item, origem));
        break;
    default:
        if (!texto.isEmpty()) PintaTexto(item, texto, origem, limite);
    }
}

// A text wider than its room (its box less a margin, or the line up to the next text) is
// condensed to fit it: all of it shows, and nothing is drawn over its neighbours.
void PintorRelatorio::PintaTexto(const ItemRelatorio& item, const QString& texto, QPointF origem, double limite) {
    const QFontMetricsF& metricas = Metricas(item.fonte);
    const QRectF caixa = Caixa(item, origem);
    const double largura = metricas.horizontalAdvance(texto);
    const double espaco = EspacoDoTexto(item, limite) * pxPorMmX_;
    double x = caixa.left();
    // Only a text too wide for a box of its own is moved in by the margin; one without a box
    // starts exactly at its left edge.
    if (item.largura > 0 && largura > espaco) x += FolgaTexto * pxPorMmX_;
    // A text that fits is shifted by the space left over: 30 pixels in a box of 40 move 5 when
    // centred and 10 when aligned right. A condensed text fills its room, so there is nothing to
    // share out.
    if (largura <= espaco && item.alinhamento != Alinhamento::Esquerda) {
        const double sobra = caixa.width() - largura;
        x += item.alinhamento == Alinhamento::Centro ? sobra / 2 : sobra;
    }
    // Setting a font costs a lookup even when it is the same one: most items share it.
    if (&item.fonte != fonteAtual_ && (!fonteAtual_ || item.fonte != *fonteAtual_)) pintor_.setFont(item.fonte);
    fonteAtual_ = &item.fonte;
    pintor_.setPen(item.cor);
    // drawText places the baseline, so the ascent is added to bring the top of the letters to the
    // top of the box.
    const QPointF base(x, caixa.top() + metricas.ascent());
    // With no room at all the scale would be zero or negative, so the text is drawn at its natural
    // width.
    if (largura <= espaco || espaco <= 0) {
        pintor_.drawText(base, texto);
        return;
    }
    // The font was set before save(), so restore() leaves the painter with the font that
    // fonteAtual_ records.
    pintor_.save();
    pintor_.translate(base);
    // A text of 120 pixels in a room of 90 is scaled by 0.75 in width only. Moving the origin to
    // the baseline first keeps its starting point fixed.
    pintor_.scale(espaco / largura, 1);
    pintor_.drawText(QPointF(0, 0), texto);
    pintor_.restore();
}

QRectF PintorRelatorio::Caixa(const ItemRelatorio& item, QPointF origem) const {
    return QRectF(origem.x() + item.esquerda * pxPorMmX_, origem.y() + item.topo * pxPorMmY_,
                  item.largura * pxPorMmX_, item.altura * pxPorMmY_);
}

const QFontMetricsF& PintorRelatorio::Metricas(const QFont& fonte) {
    auto achada = metricas_.find(&fonte);
    // Measured for the painter's device, so that widths are in the same pixels as the boxes they
    // are compared with.
    if (achada == metricas_.end()) achada = metricas_.insert(&fonte, QFontMetricsF(fonte, pintor_.device()));
    return *achada;
}

QSvgRenderer& PintorRelatorio::Figura(const QString& recurso) {
    // A path seen for the first time gets an empty pointer here, which is then filled, so each
    // picture is loaded once per painter.
    std::shared_ptr<QSvgRenderer>& figura = figuras_[recurso];
    if (!figura) {
        figura = std::make_shared<QSvgRenderer>(recurso);
        figura->setAspectRatioMode(Qt::KeepAspectRatio);
    }
    return *figura;
}

void ImprimeRelatorio(const RelatorioPreparado& relatorio, QPagedPaintDevice& dispositivo) {
    QPainter pintor(&dispositivo);
    // QPainter reports a device it cannot open only by staying inactive.
    if (!pintor.isActive()) throw Erro(QStringLiteral("não foi possível iniciar a impressão"));
    ImprimePaginas(relatorio, pintor, dispositivo);
}

void ImprimePaginas(const RelatorioPreparado& relatorio, QPainter& pintor, QPagedPaintDevice& dispositivo) {
    PintorRelatorio pintorRelatorio(pintor);
    for (size_t i = 0; i < relatorio.paginas.size(); ++i) {
        // The device already starts on its first page, so a new one is asked for only from the
        // second on.
        if (i > 0) dispositivo.newPage();
        pintorRelatorio.Pinta(relatorio, relatorio.paginas[i]);
    }
}

QImage PaginaComoImagem(const RelatorioPreparado& relatorio, int pagina, int dpi) {
    const double pxPorMm = dpi / MmPorPolegada;
    // At 96 dpi an A4 page gives 793.7 by 1122.5 pixels, rounded to 794 by 1123.
    QImage imagem(qRound(relatorio.layout->larguraPagina * pxPorMm), qRound(relatorio.layout->alturaPagina * pxPorMm),
                  QImage::Format_RGB32);
    // PintorRelatorio takes its scale from the image's resolution, so this has to be set before
    // the painter is created; otherwise the page would be drawn at the default scale.
    imagem.setDotsPerMeterX(qRound(pxPorMm * 1000));
    imagem.setDotsPerMeterY(qRound(pxPorMm * 1000));
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    // Pages count from 0, and at() throws for a number out of range, a negative one included, as
    // the cast makes it huge.
    PintorRelatorio(pintor).Pinta(relatorio, relatorio.paginas.at(static_cast<size_t>(pagina)));
    return imagem;
}
