/*
 * Carries one punch report through to its preview: Abre takes the data first, then Visualiza hands
 * what Prepara returns to VisualizaRelatorio.
 */
#include "windows/frRelPontos.h"

#include "windows/frVisualizacao.h"
#include "windows/JanelaPreparada.h"

QPointer<TfrmRelPontos> frmRelPontos;

TfrmRelPontos::TfrmRelPontos(QWidget* pai) : QWidget(pai) { setWindowTitle(QStringLiteral("Relatório")); }

void TfrmRelPontos::Visualiza() { VisualizaRelatorio(Prepara()); }

void MostraRelatorio(const DadosRelatorio& dados) {
    const auto janela = TomaJanela(frmRelPontos);
    janela->Abre(dados);
    janela->Visualiza();
}
