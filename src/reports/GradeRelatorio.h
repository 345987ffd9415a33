#pragma once

// A prepared report as a grid of cells, for the exports that hold data rather than pages
// (CSV, spreadsheet): the report's content once — title, headings, rows, summary and the
// page footer of the last page only — each text in the column of the detail field under
// which it starts, so the summary's labels and values keep their columns from line to line.

#include "reports/LinhasRelatorio.h"

#include <vector>

struct CelulaGrade {
    const ItemRelatorio* item;
    QString texto;
    int coluna;  // from 0
};

struct LinhaGrade {
    TipoBanda banda;
    std::vector<CelulaGrade> celulas;  // left to right, in distinct columns
};

struct GradeRelatorio {
    std::vector<LinhaGrade> linhas;
    int colunas = 0;
    int linhaCabecalhos = -1;  // the headings above the rows: the title band's last line
};

GradeRelatorio GradeDoRelatorio(const RelatorioPreparado& relatorio);
