/*
 * Lays a report out in one pass over the rows. Each band goes on the current page with its texts
 * already resolved, and a new page begins when the next band would run into the footer's space.
 * The count and the extremes grow row by row, so an aggregate prints what was accumulated up to
 * the moment its band is placed. The result points to the caller's layout and its bands and copies
 * neither.
 */
#include "reports/RelatorioPreparado.h"

#include "reports/FonteRelatorio.h"
#include "settings/Relogio.h"
#include "settings/uFormatos.h"

#include <QHash>
#include <unordered_map>

namespace {

// MIN or MAX of one column: the display text of the row holding the extreme value.
struct ValorExtremo {
    QVariant valor;
    QString texto;
};

// Serves a single Prepara: the result is moved out at the end, and the count and extremes are
// never reset.
class Preparador {
public:
    // Each minimum and maximum gets its entry here, keyed by the item's address, because Acumula
    // visits just the entries that exist.
    Preparador(const LayoutRelatorio& layout, FonteDados& dados) : layout_(layout), dados_(dados) {
        for (const BandaRelatorio& banda : layout_.bandas)
            for (const ItemRelatorio& item : banda.itens)
                if (item.tipo == TipoItem::Agregado && item.agregacao != Agregacao::Contagem)
                    extremos_.emplace(&item, ValorExtremo{});
    }

    RelatorioPreparado Prepara() {
        relatorio_.layout = &layout_;
        const BandaRelatorio* rodape = layout_.Banda(TipoBanda::Rodape);
        // The footer's height is held back on every page: with 270 mm usable and a 10 mm footer,
        // the other bands end by 260.
        limite_ = layout_.AlturaUtil() - (rodape ? rodape->altura : 0);
        dados_.Primeiro();
        NovaPagina();
        Coloca(TipoBanda::Titulo);
        const BandaRelatorio* detalhe = layout_.Banda(TipoBanda::Detalhe);
        for (; !dados_.Fim(); dados_.Proximo()) {
            // The band prints before its row is accumulated, so a count placed in it would show 0
            // on the first row.
            if (detalhe) Coloca(*detalhe);
            Acumula();
        }
        Coloca(TipoBanda::Sumario);
        FechaPagina(rodape);
        return std::move(relatorio_);
    }

private:
    void NovaPagina() {
        relatorio_.paginas.emplace_back();
        topo_ = 0;
    }

    void FechaPagina(const BandaRelatorio* rodape) {
        if (!rodape) return;
        relatorio_.paginas.back().bandas.push_back({rodape, layout_.AlturaUtil() - rodape->altura, Textos(*rodape)});
    }

    void Coloca(TipoBanda tipo) {
        if (const BandaRelatorio* banda = layout_.Banda(tipo)) Coloca(*banda);
    }

    void Coloca(const BandaRelatorio& banda) {
        // A band that ends exactly at the limit still fits. The test on topo_ lets a band taller
        // than the page print at the top of an empty one, where a break would only leave a blank
        // page behind.
        if (topo_ > 0 && topo_ + banda.altura > limite_) {
            FechaPagina(layout_.Banda(TipoBanda::Rodape));
            NovaPagina();
        }
        relatorio_.paginas.back().bandas.push_back({&banda, topo_, Textos(banda)});
        topo_ += banda.altura;
    }

    QStringList Textos(const BandaRelatorio& banda) {
        QStringList textos;
        textos.reserve(static_cast<qsizetype>(banda.itens.size()));
        for (const ItemRelatorio& item : banda.itens) {
            QString texto = TextoDe(item);
            if (item.aoImprimir) item.aoImprimir(texto);
            textos << texto;
        }
        return textos;
    }

    QString TextoDe(const ItemRelatorio& item) {
        switch (item.tipo) {
        case TipoItem::Rotulo:
            return item.texto;
        case TipoItem::CampoDados:
            return dados_.Fim() ? QString() : dados_.Texto(Coluna(item.texto));
        case TipoItem::Agregado:
            return item.agregacao == Agregacao::Contagem ? QString::number(contagem_) : extremos_[&item].texto;
        case TipoItem::CampoSistema:
            return TextoSistema(item.sistema);
        default:
            return {};
        }
    }

    QString TextoSistema(CampoDoSistema campo) const {
        switch (campo) {
        case CampoDoSistema::Data:
            return DateToStr(agora_);
        case CampoDoSistema::DataHora:
            return DateTimeToStr(agora_);
        default:
            // The page being filled is already in the list, so the size is its number, counted
            // from 1. This is why the footer is written before NovaPagina.
            return QString::number(relatorio_.paginas.size());
        }
    }

    int Coluna(const QString& nome) {
        auto achada = colunas_.constFind(nome);
        if (achada == colunas_.cend()) achada = colunas_.insert(nome, dados_.IndiceColuna(nome));
        return *achada;
    }

    void Acumula() {
        ++contagem_;
        for (auto& [item, extremo] : extremos_) {
            const int coluna = Coluna(item->texto);
            const QVariant valor = dados_.Valor(coluna);
            // Nulls don't compete, so a column without values leaves the aggregate's text empty.
            if (valor.isNull()) continue;
            const auto ordem = QVariant::compare(valor, extremo.valor);
            // The first value found is taken without regard to the comparison; later, a tie keeps
            // the earlier row's text.
            const bool troca = extremo.valor.isNull() ||
                               (item->agregacao == Agregacao::Minimo ? ordem == QPartialOrdering::Less
                                                                      : ordem == QPartialOrdering::Greater);
            if (troca) extremo = {valor, dados_.Texto(coluna)};
        }
    }

    const LayoutRelatorio& layout_;
    FonteDados& dados_;
    // Read once, so that all pages carry the same date and time.
    const TDateTime agora_ = DeQDateTime(Now());
    RelatorioPreparado relatorio_;
    double limite_ = 0;  // where the page footer begins
    double topo_ = 0;    // where the next band goes on the current page
    int contagem_ = 0;
    QHash<QString, int> colunas_;
    std::unordered_map<const ItemRelatorio*, ValorExtremo> extremos_;
};

}  // namespace

RelatorioPreparado PreparaRelatorio(const LayoutRelatorio& layout, FonteDados& dados) {
    return Preparador(layout, dados).Prepara();
}
