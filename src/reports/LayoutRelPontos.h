#pragma once

// The layout of the punch report: A4 portrait, 10 mm margins, title, detail, summary and
// page-footer bands, with the print-time rules it is given.

#include "reports/LayoutRelatorio.h"

struct RegrasRelPontos {
    RegraImpressao semana;   // DIA_SEMANA as the weekday name
    RegraImpressao nome;     // COD_USUARIO after "Nome:" as the user's name
    RegraImpressao codigo;   // COD_USUARIO after "Codigo:"; computes the period totals
    RegraImpressao credito;  // the three period totals of the summary
    RegraImpressao debito;
    RegraImpressao total;
};

LayoutRelatorio LayoutRelPontos(const RegrasRelPontos& regras);
