#pragma once

// Saving a prepared report to a file in one of the formats the preview offers.

#include "reports/RelatorioPreparado.h"

#include <QString>
#include <vector>

enum class FormatoExportacao { Texto, Csv, Html, Planilha, Rtf, Pdf };

struct DescricaoFormato {
    FormatoExportacao formato;
    QString filtro;    // as the file dialog lists it
    QString extensao;  // without the dot
};

// In the order the save dialog offers them.
const std::vector<DescricaoFormato>& FormatosExportacao();

// Raises Erro "Erro ao salvar o relatório.\r\nErro: ..." when the file cannot be written.
void ExportaRelatorio(const RelatorioPreparado& relatorio, FormatoExportacao formato, const QString& arquivo);
