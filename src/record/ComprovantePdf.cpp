#include "record/ComprovantePdf.h"

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>

namespace {

// Laid out in points from the page's top left corner: a margin of 20 on the left, the
// first baseline 36 down, each line its size plus 5 below the one before.
constexpr int Resolucao = 72, Margem = 20, PrimeiraLinha = 36, Entrelinha = 5;

QFont Fonte(int tamanho, bool negrito) {
    QFont fonte(QStringLiteral("Liberation Sans"));
    fonte.setStyleHint(QFont::SansSerif);
    fonte.setPointSize(tamanho);
    fonte.setBold(negrito);
    return fonte;
}

// The first line is the title: larger and bold.
void DesenhaPagina(QPainter& pintor, const QStringList& linhas) {
    int y = PrimeiraLinha;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const int tamanho = i == 0 ? 10 : 8;
        pintor.setFont(Fonte(tamanho, i == 0));
        pintor.drawText(QPoint(Margem, y), linhas[i]);
        y += tamanho + Entrelinha;
    }
}

}  // namespace

QByteArray PdfComprovantes(const QList<Comprovante>& comprovantes, const Empregador& empregador) {
    QList<QStringList> paginas;
    for (const Comprovante& c : comprovantes) paginas << LinhasComprovante(c, empregador);
    if (paginas.isEmpty())
        paginas << QStringList{QString::fromUtf8(TituloComprovante), QString(),
                               QStringLiteral("Nenhuma marcação no período pedido.")};
    QBuffer saida;
    saida.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&saida);
        pdf.setResolution(Resolucao);
        pdf.setPageSize(QPageSize(QPageSize::A6));
        pdf.setPageMargins(QMarginsF());
        pdf.setTitle(QString::fromUtf8(TituloComprovante));
        QPainter pintor(&pdf);
        for (qsizetype i = 0; i < paginas.size(); ++i) {
            if (i > 0) pdf.newPage();
            DesenhaPagina(pintor, paginas[i]);
        }
    }
    return saida.data();
}
