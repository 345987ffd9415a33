#include "reports/frRelPontos.h"

#include "reports/frVisualizacao.h"

TfrmRelPontos* frmRelPontos = nullptr;

TfrmRelPontos::TfrmRelPontos(QWidget* pai) : QWidget(pai) { setWindowTitle(QStringLiteral("Relatório")); }

TfrmRelPontos::~TfrmRelPontos() {
    if (frmRelPontos == this) frmRelPontos = nullptr;
}

void TfrmRelPontos::Visualiza() { VisualizaRelatorio(Prepara()); }

void MostraRelatorio(const QString& condicao) {
    if (!frmRelPontos) frmRelPontos = new TfrmRelPontos;
    frmRelPontos->AbreConsulta(condicao);
    frmRelPontos->Visualiza();
    delete frmRelPontos;
}
