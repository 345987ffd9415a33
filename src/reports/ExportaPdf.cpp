// PDF through Qt's PDF writer: the printed pages exactly, on A4 with no margins of its own
// (the layout carries its margins). The file is replaced whole or not at all.

#include "reports/Exportacao.h"
#include "reports/Exportadores.h"
#include "reports/PinturaRelatorio.h"
#include "settings/Erro.h"
#include "store/ArquivoPrivado.h"

#include <QPdfWriter>
#include <QSaveFile>

struct PdfContinuo::Estado {
    explicit Estado(const QString& arquivo) : saida(arquivo) {}
    QSaveFile saida;
    std::unique_ptr<QPdfWriter> pdf;
    QPainter pintor;
};

PdfContinuo::PdfContinuo(const QString& arquivo) : estado_(std::make_unique<Estado>(arquivo)) {
    if (!AbrePrivado(estado_->saida)) throw Erro(estado_->saida.errorString());
}

PdfContinuo::~PdfContinuo() {
    if (estado_->pintor.isActive()) estado_->pintor.end();
}  // an unfinished file is left out: QSaveFile discards it

void PdfContinuo::Acrescenta(const RelatorioPreparado& relatorio) {
    Estado& e = *estado_;
    if (!e.pdf) {
        e.pdf = std::make_unique<QPdfWriter>(&e.saida);
        e.pdf->setPageSize(QPageSize(QSizeF(relatorio.layout->larguraPagina, relatorio.layout->alturaPagina),
                                     QPageSize::Millimeter));
        e.pdf->setPageMargins(QMarginsF(0, 0, 0, 0));
        e.pdf->setTitle(relatorio.layout->titulo);
        e.pdf->setCreator(QStringLiteral("Vozer"));
        if (!e.pintor.begin(e.pdf.get())) throw Erro(QStringLiteral("não foi possível iniciar a impressão"));
    } else {
        e.pdf->newPage();
    }
    ImprimePaginas(relatorio, e.pintor, *e.pdf);
}

void PdfContinuo::Fecha() {
    Estado& e = *estado_;
    if (!e.pintor.isActive() || !e.pintor.end()) throw Erro(QStringLiteral("não foi possível gravar o PDF"));
    if (!e.saida.commit()) throw Erro(e.saida.errorString());
}

void SalvaPdf(const RelatorioPreparado& relatorio, const QString& arquivo) {
    PdfContinuo pdf(arquivo);
    pdf.Acrescenta(relatorio);
    pdf.Fecha();
}
