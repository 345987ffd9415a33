#pragma once

// The report filter dialog: which of the current user's punch rows the report covers.

#include "reports/RelatorioPontos.h"

#include <QDialog>
#include <QPointer>
#include <optional>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TfrmRelPontosPar : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRelPontosPar(QWidget* pai = nullptr);

    bool Ocupado = false;  // set while a report is being built
    std::optional<DadosRelatorio> Dados;  // what the report reads; none: nothing to preview

    void bbtnVisualizarClick();

protected:
    bool event(QEvent* evento) override;

private:
    void CriaFiltros();
    void CriaBotoes();
    void CarregaParametrosPontos();  // the controls into the filter of Dados

    QGroupBox* grpbFiltro;
    QRadioButton* rbtnDia;
    QRadioButton* rbtnSemana;
    QRadioButton* rbtnMes;
    QRadioButton* rbtnDe;
    QLineEdit* eDe;
    QLabel* Label2;
    QLineEdit* eAte;
    QCheckBox* ckbAtrasado;
    QCheckBox* ckbAdiantado;
    QFrame* pnBotoes;
    QPushButton* btnnLimpar;
    QPushButton* bbtnVisualizar;
    QPushButton* btnSair;
};

extern QPointer<TfrmRelPontosPar> frmRelPontosPar;  // made ahead by the main block, or open; else null

// Opens the dialog modally (a fresh one each time, so every opening starts from the
// initial choices) on dados; it is gone when this returns.
void MostraParametrosRelatorio(const DadosRelatorio& dados);
