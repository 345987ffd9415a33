#pragma once

// The punch report's window: never shown, it carries the report (RelatorioPontos) from
// MostraRelatorio to the preview.

#include "reports/RelatorioPontos.h"

#include <QPointer>
#include <QWidget>

class TfrmRelPontos : public QWidget, public RelatorioPontos {
    Q_OBJECT
public:
    explicit TfrmRelPontos(QWidget* pai = nullptr);

    // Prepares the pages from the rows read and shows them in the modal preview.
    void Visualiza();
};

extern QPointer<TfrmRelPontos> frmRelPontos;  // made ahead by the main block, or in MostraRelatorio; else null

// Builds and previews the report of the rows that the filter of dados selects; returns
// when the preview closes. The report window lives for this call alone, a failure
// reaching the caller included.
void MostraRelatorio(const DadosRelatorio& dados);
