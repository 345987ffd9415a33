#pragma once

// The punch report: its layout, the query that feeds it, the print-time rules and the
// period totals they fill in. The window is never shown; it carries the report.

#include "reports/LayoutRelatorio.h"
#include "store/Consulta.h"

#include <QWidget>

class TfrmRelPontos : public QWidget {
    Q_OBJECT
public:
    explicit TfrmRelPontos(QWidget* pai = nullptr);
    ~TfrmRelPontos() override;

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

    // Prepares the pages from the open qPontos and shows them in the modal preview.
    void Visualiza();
};

extern TfrmRelPontos* frmRelPontos;

// Builds and previews the report of the rows that the condition selects (text after WHERE,
// as MontaSQLPontos makes it); returns when the preview closes, and then frees the report
// window. A failure reaches the caller and leaves the window for the next report.
void MostraRelatorio(const QString& condicao);
