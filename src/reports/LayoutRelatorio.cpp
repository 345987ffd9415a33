/*
 * Assembles a report layout: NovaBanda appends a band, and the band's builders append items to it.
 * Defaults flow downwards by copy, from the layout's base font to the band and from the band's
 * font and colour to the item. Each builder fills in what its item type needs and returns the item
 * for further changes.
 */
#include "reports/LayoutRelatorio.h"

// The common start of all the builders. Font and colour are copied, so changing the band's later
// affects only items still to come. The reference returned holds only until the next item is
// added, since the vector may then move its contents.
ItemRelatorio& BandaRelatorio::Novo(TipoItem tipo, double esquerda, double topo) {
    ItemRelatorio& item = itens.emplace_back();
    item.tipo = tipo;
    item.esquerda = esquerda;
    item.topo = topo;
    item.fonte = fonte;
    item.cor = cor;
    return item;
}

ItemRelatorio& BandaRelatorio::Rotulo(double esquerda, double topo, const QString& texto) {
    ItemRelatorio& item = Novo(TipoItem::Rotulo, esquerda, topo);
    item.texto = texto;
    return item;
}

ItemRelatorio& BandaRelatorio::Campo(double esquerda, double topo, const QString& coluna, double largura) {
    ItemRelatorio& item = Novo(TipoItem::CampoDados, esquerda, topo);
    item.texto = coluna;
    item.largura = largura;
    return item;
}

ItemRelatorio& BandaRelatorio::Agregado(double esquerda, double topo, Agregacao agregacao, const QString& coluna) {
    ItemRelatorio& item = Novo(TipoItem::Agregado, esquerda, topo);
    item.agregacao = agregacao;
    item.texto = coluna;
    return item;
}

ItemRelatorio& BandaRelatorio::Sistema(double esquerda, double topo, CampoDoSistema campo) {
    ItemRelatorio& item = Novo(TipoItem::CampoSistema, esquerda, topo);
    item.sistema = campo;
    return item;
}

ItemRelatorio& BandaRelatorio::Caixa(TipoItem tipo, double esquerda, double topo, double largura, double altura) {
    ItemRelatorio& item = Novo(tipo, esquerda, topo);
    item.largura = largura;
    item.altura = altura;
    return item;
}

ItemRelatorio& BandaRelatorio::Moldura(double esquerda, double topo, double largura, double altura) {
    return Caixa(TipoItem::Moldura, esquerda, topo, largura, altura);
}

ItemRelatorio& BandaRelatorio::Linha(double esquerda, double topo, double largura) {
    // The height is 0 because a line is drawn along the top edge of its box and uses nothing else.
    return Caixa(TipoItem::Linha, esquerda, topo, largura, 0);
}

ItemRelatorio& BandaRelatorio::Figura(double esquerda, double topo, double largura, double altura,
                                      const QString& recurso) {
    ItemRelatorio& item = Caixa(TipoItem::Figura, esquerda, topo, largura, altura);
    item.texto = recurso;
    return item;
}

BandaRelatorio& LayoutRelatorio::NovaBanda(TipoBanda tipo, double altura) {
    // As with items, adding another band may move the existing ones and leave earlier references
    // dangling.
    BandaRelatorio& banda = bandas.emplace_back();
    banda.tipo = tipo;
    banda.altura = altura;
    banda.fonte = fonteBase;
    return banda;
}

// With two bands of the same type, the first one added is returned.
const BandaRelatorio* LayoutRelatorio::Banda(TipoBanda tipo) const {
    for (const BandaRelatorio& banda : bandas)
        if (banda.tipo == tipo) return &banda;
    return nullptr;
}

QFont FonteRelatorio(const QString& familia, double pontos, bool negrito, bool italico) {
    QFont fonte;
    QStringList familias{familia};
    if (familia == QLatin1String("Arial")) familias << QStringLiteral("Liberation Sans") << QStringLiteral("Arimo");
    if (familia == QLatin1String("Verdana")) familias << QStringLiteral("DejaVu Sans");
    fonte.setFamilies(familias);
    fonte.setPointSizeF(pontos);
    fonte.setBold(negrito);
    fonte.setItalic(italico);
    // The smallest letter spacing there is turns ligatures off, so every letter keeps a
    // glyph of its own and the text found or copied in a PDF reads as printed ("fi", not "ﬁ").
    fonte.setLetterSpacing(QFont::AbsoluteSpacing, 1.0 / 64);
    return fonte;
}
