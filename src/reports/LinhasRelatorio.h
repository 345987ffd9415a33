#pragma once

// A prepared report read as lines of text cells, for the exports without a page layout:
// items of one band whose tops lie within a millimetre of each other share a line, left to
// right. Every text item is a cell, also when it printed nothing, so columns line up.

#include "reports/RelatorioPreparado.h"

#include <vector>

struct CelulaRelatorio {
    const ItemRelatorio* item;
    QString texto;
};

struct LinhaRelatorio {
    const BandaRelatorio* banda;
    std::vector<CelulaRelatorio> celulas;
    double topo;    // mm from the top of its band
    double altura;  // mm down to the next line of the band, or to the band's bottom
    size_t pagina;  // from 0
    bool inicioDeBanda;
};

// Every band in print order, page after page, the page footers included.
std::vector<LinhaRelatorio> LinhasDoRelatorio(const RelatorioPreparado& relatorio);
