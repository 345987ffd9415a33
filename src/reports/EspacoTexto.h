#pragma once

// How much room each text of a band has before it runs into the next text on its line: the
// printed texts are often wider than the layout was drawn for (other fonts, longer values),
// and a text that does not fit its room is condensed, never drawn over its neighbour.

#include "reports/LayoutRelatorio.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <vector>

// The room kept between a text and its neighbour, or inside the edges of its box.
inline constexpr double FolgaTexto = 0.25;  // mm

// For each item of the band (0 for those without text): the right edge, in mm from the
// band's left, up to which a text without a width of its own may reach.
std::vector<double> LimitesDosTextos(const BandaRelatorio& banda, double larguraBanda);

// The width in mm a text item may take: its box less the margin on each side, or, for a
// text without a width, from its left edge up to its limit.
double EspacoDoTexto(const ItemRelatorio& item, double limite);

// Widths of texts in millimetres, for the exports that place texts without drawing them.
class MedidorTexto {
public:
    MedidorTexto();
    // In mm. The font is an item's, which the layout keeps: metrics and the widths of the
    // texts already measured (the rows repeat them) are kept by its address.
    double Largura(const QFont& fonte, const QString& texto);

private:
    struct Medidas {
        QFontMetricsF metricas;
        QHash<QString, double> larguras;
    };
    QImage dispositivo_;  // fine enough that hinting does not skew the widths
    QHash<const QFont*, Medidas> medidas_;
};
