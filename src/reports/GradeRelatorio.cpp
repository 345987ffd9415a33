#include "reports/GradeRelatorio.h"

#include <algorithm>

namespace {

// A heading or a summary item starting a little left of its detail field still belongs to it.
constexpr double ToleranciaColuna = 1.0;  // mm

// Where each column begins: the left edges of the detail band's texts.
std::vector<double> InicioDasColunas(const LayoutRelatorio& layout) {
    std::vector<double> inicios;
    if (const BandaRelatorio* detalhe = layout.Banda(TipoBanda::Detalhe))
        for (const ItemRelatorio& item : detalhe->itens)
            if (item.TemTexto()) inicios.push_back(item.esquerda);
    std::sort(inicios.begin(), inicios.end());
    if (inicios.empty()) inicios.push_back(0);
    return inicios;
}

int ColunaDe(const std::vector<double>& inicios, double esquerda) {
    const auto depois = std::upper_bound(inicios.begin(), inicios.end(), esquerda + ToleranciaColuna);
    return std::max(0, static_cast<int>(depois - inicios.begin()) - 1);
}

}  // namespace

GradeRelatorio GradeDoRelatorio(const RelatorioPreparado& relatorio) {
    const std::vector<double> inicios = InicioDasColunas(*relatorio.layout);
    const size_t ultimaPagina = relatorio.paginas.empty() ? 0 : relatorio.paginas.size() - 1;
    GradeRelatorio grade;
    for (LinhaRelatorio& linha : LinhasDoRelatorio(relatorio)) {
        const TipoBanda banda = linha.banda->tipo;
        if (banda == TipoBanda::Rodape && linha.pagina != ultimaPagina) continue;
        LinhaGrade& nova = grade.linhas.emplace_back();
        nova.banda = banda;
        int proxima = 0;  // the first free column of the line
        for (CelulaRelatorio& celula : linha.celulas) {
            const int coluna = std::max(proxima, ColunaDe(inicios, celula.item->esquerda));
            nova.celulas.push_back({celula.item, std::move(celula.texto), coluna});
            proxima = coluna + 1;
        }
        grade.colunas = std::max(grade.colunas, proxima);
        if (banda == TipoBanda::Titulo) grade.linhaCabecalhos = static_cast<int>(grade.linhas.size()) - 1;
    }
    return grade;
}
