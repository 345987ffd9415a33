// PDF through Qt's PDF writer: the printed pages exactly, on A4 with no margins of its own
// (the layout carries its margins).

#include "reports/Exportadores.h"
#include "reports/PinturaRelatorio.h"

#include <QPdfWriter>

void SalvaPdf(const RelatorioPreparado& relatorio, const QString& arquivo) {
    QPdfWriter pdf(arquivo);
    pdf.setPageSize(QPageSize(QSizeF(relatorio.layout->larguraPagina, relatorio.layout->alturaPagina),
                              QPageSize::Millimeter));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(relatorio.layout->titulo);
    pdf.setCreator(QStringLiteral("Vozer"));
    ImprimeRelatorio(relatorio, pdf);
}
