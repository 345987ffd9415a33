#pragma once

// The punch report without a window: its layout, the query that feeds it, the print-time
// rules and the period totals they fill in. The station's report window and the admin
// tool's batch both prepare their pages here.

#include "reports/LayoutRelatorio.h"
#include "reports/RelatorioPreparado.h"
#include "store/Consulta.h"

class RelatorioPontos {
public:
    RelatorioPontos();
    RelatorioPontos(const RelatorioPontos&) = delete;  // the layout's rules refer to this object
    RelatorioPontos& operator=(const RelatorioPontos&) = delete;

    LayoutRelatorio qrRelatorio;
    TQuery qPontos;  // on "BASEVESK"
    // The period's hours, filled while the title prints and printed by the summary.
    QString TotalHoras;
    QString DebitoHoras;
    QString CreditoHoras;

    void qrtSemanaPrint(QString& valor) const;
    void qrtNomePrint(QString& valor) const;
    void qrtCod_UsuarioPrint(QString& valor);
    void qrCreditoPrint(QString& valor) const;
    void qrDebitoPrint(QString& valor) const;
    void qrTotalPrint(QString& valor) const;

    // Opens qPontos on the rows that the condition selects (text after WHERE, as
    // MontaSQLPontos makes it), handed to the database unchanged.
    void AbreConsulta(const QString& condicao);
    // The pages of the rows of the open qPontos.
    RelatorioPreparado Prepara();
};
