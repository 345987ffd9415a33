#pragma once

// A report laid out on pages: which band prints where and with which texts, after the
// print-time rules have run. Painting and every export read this, never the data again.

#include "reports/LayoutRelatorio.h"

#include <QStringList>
#include <vector>

class FonteDados;

struct BandaImpressa {
    const BandaRelatorio* banda = nullptr;
    double topo = 0;     // mm from the top of the printable area
    QStringList textos;  // one per item of the band; empty for frames, lines and pictures
};

struct PaginaImpressa {
    std::vector<BandaImpressa> bandas;
};

struct RelatorioPreparado {
    const LayoutRelatorio* layout = nullptr;  // must outlive the prepared report
    std::vector<PaginaImpressa> paginas;
};

// Title once at the top of the first page (also without rows), one detail band per row,
// the summary after the last row, the page footer at the bottom of every page. The rows
// are read from the first; the rules run in print order, the title's before any row.
RelatorioPreparado PreparaRelatorio(const LayoutRelatorio& layout, FonteDados& dados);
