#pragma once

// Saving a prepared report to a file in one of the formats the preview offers.

#include "reports/RelatorioPreparado.h"

#include <QString>
#include <memory>
#include <vector>

class TUsuario;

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

// The file of an employee's report in a folder of many: "NOME - CÓDIGO.ext", the name
// with what a file name cannot hold (or would hide) made "_".
QString ArquivoDoRelatorio(const TUsuario& usuario, const QString& extensao);

// One PDF of several reports, each from a new page, written as they come: for the reports
// of many employees in one file. The file appears when Fecha succeeds, never half-written.
// Raise Erro on failure.
class PdfContinuo {
public:
    explicit PdfContinuo(const QString& arquivo);
    ~PdfContinuo();
    PdfContinuo(const PdfContinuo&) = delete;
    PdfContinuo& operator=(const PdfContinuo&) = delete;

    void Acrescenta(const RelatorioPreparado& relatorio);
    void Fecha();

private:
    struct Estado;
    std::unique_ptr<Estado> estado_;
};
