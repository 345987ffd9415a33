#pragma once

// The progress of a long export or check, in a window-modal dialog with Cancelar, which
// can be pressed from the first step on: over the employees, "<oQue> 1 de 2: Ana Paula"
// names the one in hand; over the journal, the bar runs without an end and the rows read
// are counted.

#include "record/AvancoDoDiario.h"
#include "reports/GravacaoAParte.h"

#include <QProgressDialog>

class ProgressoDaExportacao {
public:
    // total: the employees; 0 over the journal.
    ProgressoDaExportacao(QWidget* janela, const QString& titulo, int total = 0);
    ~ProgressoDaExportacao() { dialogo_.reset(); }
    ProgressoDaExportacao(const ProgressoDaExportacao&) = delete;
    ProgressoDaExportacao& operator=(const ProgressoDaExportacao&) = delete;

    // Each answers false once Cancelar was pressed. oQue: each employee's file ("Relatório").
    AvancoPorEmpregado PorEmpregado(const QString& oQue);
    AvancoDoDiario DoDiario();

private:
    bool Segue();

    QProgressDialog dialogo_;
};
