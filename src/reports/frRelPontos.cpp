/*
 * Opens and previews the report on a local window, which keeps the layout that the pages point to
 * alive meanwhile.
 */
#include "reports/frRelPontos.h"

#include "reports/frVisualizacao.h"

QPointer<TfrmRelPontos> frmRelPontos;

TfrmRelPontos::TfrmRelPontos(QWidget* pai) : QWidget(pai) { setWindowTitle(QStringLiteral("Relatório")); }

void TfrmRelPontos::Visualiza() { VisualizaRelatorio(Prepara()); }

void MostraRelatorio(const QString& condicao) {
    TfrmRelPontos janela;
    frmRelPontos = &janela;
    janela.AbreConsulta(condicao);
    janela.Visualiza();
}
