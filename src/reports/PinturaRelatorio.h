#pragma once

// Paints prepared report pages in millimetres on any paint device: the preview's and the
// system's printer, a PDF writer, an image.

#include "reports/RelatorioPreparado.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QSvgRenderer;

class PintorRelatorio {
public:
    // The painter's origin must be the top-left corner of the paper.
    explicit PintorRelatorio(QPainter& pintor);
    ~PintorRelatorio();
    void Pinta(const RelatorioPreparado& relatorio, const PaginaImpressa& pagina);

private:
    void PintaItem(const ItemRelatorio& item, const QString& texto, QPointF origem, double limite);
    void PintaTexto(const ItemRelatorio& item, const QString& texto, QPointF origem, double limite);
    const std::vector<double>& Limites(const BandaRelatorio& banda, double larguraBanda);
    QRectF Caixa(const ItemRelatorio& item, QPointF origem) const;
    const QFontMetricsF& Metricas(const QFont& fonte);
    QSvgRenderer& Figura(const QString& recurso);

    QPainter& pintor_;
    double pxPorMmX_;
    double pxPorMmY_;
    const QFont* fonteAtual_ = nullptr;  // the painter's font
    QHash<const QFont*, QFontMetricsF> metricas_;  // by the item's font, which the layout keeps
    QHash<QString, std::shared_ptr<QSvgRenderer>> figuras_;
    QHash<const BandaRelatorio*, std::vector<double>> limites_;  // of the texts, as LimitesDosTextos
};

// Every page, in order, on a printer or a PDF writer set up with the layout's paper.
void ImprimeRelatorio(const RelatorioPreparado& relatorio, QPagedPaintDevice& dispositivo);
// The same with a painter already active on the device, whose current page is empty.
void ImprimePaginas(const RelatorioPreparado& relatorio, QPainter& pintor, QPagedPaintDevice& dispositivo);
// One page (counted from 0) as a white image at that resolution.
QImage PaginaComoImagem(const RelatorioPreparado& relatorio, int pagina, int dpi);
