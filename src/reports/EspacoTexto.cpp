/*
 * Works out, in millimetres, how far a text may run and how wide it is, so that a caller can
 * compare the two. LimitesDosTextos looks at the whole band, and its limits feed EspacoDoTexto.
 */
#include "reports/EspacoTexto.h"

#include <cmath>

namespace {

constexpr double ToleranciaLinha = 1.0;  // mm between the tops of texts on one line
constexpr double PontosPorMm = 1200 / 25.4;

}  // namespace

std::vector<double> LimitesDosTextos(const BandaRelatorio& banda, double larguraBanda) {
    std::vector<double> limites(banda.itens.size(), 0);
    for (size_t i = 0; i < banda.itens.size(); ++i) {
        const ItemRelatorio& item = banda.itens[i];
        if (!item.TemTexto()) continue;
        double limite = larguraBanda;
        // The nearest text to the right on the same line decides: with neighbours at 50 and 80 mm
        // the limit is 49.75.
        for (const ItemRelatorio& vizinho : banda.itens)
            if (vizinho.TemTexto() && vizinho.esquerda > item.esquerda &&
                std::abs(vizinho.topo - item.topo) <= ToleranciaLinha)
                limite = std::min(limite, vizinho.esquerda - FolgaTexto);
        limites[i] = limite;
    }
    return limites;
}

// A 30 mm box gives 29.5; without a width, a text at 10 with limit 49.75 gets 39.75.
double EspacoDoTexto(const ItemRelatorio& item, double limite) {
    return item.largura > 0 ? item.largura - 2 * FolgaTexto : limite - item.esquerda;
}

MedidorTexto::MedidorTexto() : dispositivo_(1, 1, QImage::Format_RGB32) {
    dispositivo_.setDotsPerMeterX(qRound(PontosPorMm * 1000));
    dispositivo_.setDotsPerMeterY(qRound(PontosPorMm * 1000));
}

double MedidorTexto::Largura(const QFont& fonte, const QString& texto) {
    auto achadas = medidas_.find(&fonte);
    // Metrics are built once per font address, so a font must neither move nor change while this
    // object is in use.
    if (achadas == medidas_.end()) achadas = medidas_.insert(&fonte, {QFontMetricsF(fonte, &dispositivo_), {}});
    auto largura = achadas->larguras.find(texto);
    if (largura == achadas->larguras.end())
        largura = achadas->larguras.insert(texto, achadas->metricas.horizontalAdvance(texto) / PontosPorMm);
    return *largura;
}
