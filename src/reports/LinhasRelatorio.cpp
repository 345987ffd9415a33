/*
 * Flattens the printed pages into lines of text cells. Each band of the layout is divided into
 * lines once, by the position of its items, and that division is reused each time the band was
 * printed, joined with the texts of that printing.
 */
#include "reports/LinhasRelatorio.h"

#include <algorithm>
#include <unordered_map>

namespace {

constexpr double ToleranciaLinha = 1.0;  // mm

// The text items of a band grouped into lines: indexes into the band's items.
using GruposDeLinha = std::vector<std::vector<size_t>>;

GruposDeLinha AgrupaLinhas(const BandaRelatorio& banda) {
    std::vector<size_t> indices;
    for (size_t i = 0; i < banda.itens.size(); ++i)
        if (banda.itens[i].TemTexto()) indices.push_back(i);
    // The grouping below makes a single pass, so it needs the items from top to bottom; the stable
    // sort keeps items of equal top in layout order.
    std::stable_sort(indices.begin(), indices.end(),
                     [&](size_t a, size_t b) { return banda.itens[a].topo < banda.itens[b].topo; });
    GruposDeLinha grupos;
    double topoDaLinha = 0;
    for (size_t i : indices) {
        // The distance is measured from the line's first, highest item and not from the previous
        // one, so a line cannot creep downwards: with tops 0, 0.8 and 1.5, the first two share a
        // line and the third opens another.
        if (grupos.empty() || banda.itens[i].topo - topoDaLinha > ToleranciaLinha) {
            grupos.emplace_back();
            topoDaLinha = banda.itens[i].topo;
        }
        grupos.back().push_back(i);
    }
    for (auto& grupo : grupos)
        std::stable_sort(grupo.begin(), grupo.end(),
                         [&](size_t a, size_t b) { return banda.itens[a].esquerda < banda.itens[b].esquerda; });
    return grupos;
}

// The group is ordered by left edge by now, so its first item need not be the highest and all of
// them are compared.
double TopoDoGrupo(const BandaRelatorio& banda, const std::vector<size_t>& grupo) {
    double topo = banda.itens[grupo.front()].topo;
    for (size_t i : grupo) topo = std::min(topo, banda.itens[i].topo);
    return topo;
}

}  // namespace

std::vector<LinhaRelatorio> LinhasDoRelatorio(const RelatorioPreparado& relatorio) {
    // Keyed by the band's address, since a detail band is printed once per row but its items do
    // not move.
    std::unordered_map<const BandaRelatorio*, GruposDeLinha> gruposPorBanda;
    std::vector<LinhaRelatorio> linhas;
    for (size_t p = 0; p < relatorio.paginas.size(); ++p) {
        for (const BandaImpressa& impressa : relatorio.paginas[p].bandas) {
            const BandaRelatorio& banda = *impressa.banda;
            auto achados = gruposPorBanda.find(&banda);
            if (achados == gruposPorBanda.end()) achados = gruposPorBanda.emplace(&banda, AgrupaLinhas(banda)).first;
            const GruposDeLinha& grupos = achados->second;
            for (size_t g = 0; g < grupos.size(); ++g) {
                LinhaRelatorio linha;
                linha.banda = &banda;
                linha.topo = TopoDoGrupo(banda, grupos[g]);
                // With lines at 2.4 and 8.7 in a band 49.7 high, the first is 6.3 high and the
                // second, if last, 41.0.
                const double fim = g + 1 < grupos.size() ? TopoDoGrupo(banda, grupos[g + 1]) : banda.altura;
                linha.altura = fim - linha.topo;
                linha.pagina = p;
                linha.inicioDeBanda = g == 0;
                // A printed band has one text per item, frames and pictures included, so the same
                // index serves both lists.
                for (size_t i : grupos[g])
                    linha.celulas.push_back({&banda.itens[i], impressa.textos[static_cast<qsizetype>(i)]});
                linhas.push_back(std::move(linha));
            }
        }
    }
    return linhas;
}
