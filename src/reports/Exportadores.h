#pragma once

// The writers behind ExportaRelatorio, one per format. Those that write a stream get an
// open device; the others write the file themselves. Each raises Erro on failure.

#include "reports/RelatorioPreparado.h"

class QIODevice;

void EscreveTexto(const RelatorioPreparado& relatorio, QIODevice& saida);
void EscreveCsv(const RelatorioPreparado& relatorio, QIODevice& saida);
// One cell's text as the CSV file holds it: quoted when needed, never run as a formula.
QString CelulaCsv(const QString& celula);
void EscreveHtml(const RelatorioPreparado& relatorio, QIODevice& saida);
void EscreveRtf(const RelatorioPreparado& relatorio, QIODevice& saida);
void SalvaPlanilha(const RelatorioPreparado& relatorio, const QString& arquivo);
void SalvaPdf(const RelatorioPreparado& relatorio, const QString& arquivo);
