// Plain text: one line of text per report line, each cell at the column of its position on
// the page (1.5 mm a character), at least one blank after the cell before it; a form feed
// where a new page begins.

#include "reports/Exportadores.h"
#include "reports/LinhasRelatorio.h"

#include <QIODevice>
#include <cmath>

namespace {

constexpr double MmPorCaractere = 1.5;

int ColunaDe(const CelulaRelatorio& celula) {
    const ItemRelatorio& item = *celula.item;
    double inicio = item.esquerda;
    if (item.alinhamento != Alinhamento::Esquerda) {
        const double sobra = item.largura - celula.texto.size() * MmPorCaractere;
        inicio += item.alinhamento == Alinhamento::Centro ? sobra / 2 : sobra;
    }
    return std::max(0, static_cast<int>(std::lround(inicio / MmPorCaractere)));
}

}  // namespace

void EscreveTexto(const RelatorioPreparado& relatorio, QIODevice& saida) {
    QString texto;
    size_t pagina = 0;
    for (const LinhaRelatorio& linha : LinhasDoRelatorio(relatorio)) {
        if (linha.pagina != pagina) texto += QLatin1Char('\f');
        pagina = linha.pagina;
        QString impressa;
        for (const CelulaRelatorio& celula : linha.celulas) {
            if (celula.texto.isEmpty()) continue;
            const int coluna = std::max(ColunaDe(celula), impressa.isEmpty() ? 0 : int(impressa.size()) + 1);
            impressa += QString(coluna - impressa.size(), QLatin1Char(' ')) + celula.texto;
        }
        texto += impressa + QLatin1Char('\n');
    }
    saida.write(texto.toUtf8());
}
