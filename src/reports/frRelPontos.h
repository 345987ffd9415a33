#pragma once

// The punch report's window: never shown, it carries the report (RelatorioPontos) from
// MostraRelatorio to the preview.

#include "reports/RelatorioPontos.h"

#include <QWidget>

class TfrmRelPontos : public QWidget, public RelatorioPontos {
    Q_OBJECT
public:
    explicit TfrmRelPontos(QWidget* pai = nullptr);
    ~TfrmRelPontos() override;

    // Prepares the pages from the open qPontos and shows them in the modal preview.
    void Visualiza();
};

extern TfrmRelPontos* frmRelPontos;

// Builds and previews the report of the rows that the condition selects (text after WHERE,
// as MontaSQLPontos makes it); returns when the preview closes, and then frees the report
// window. A failure reaches the caller and leaves the window for the next report.
void MostraRelatorio(const QString& condicao);
