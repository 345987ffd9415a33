/*
 * Builds the punch report's layout, one function per band, with positions in millimetres from the
 * band's corner. The detail fields and their headings come from one table, Colunas, so they stay
 * in step. The rules received are attached to the items whose text they replace at print time.
 * Items copy the band's font and colour when they are made, so the order of the statements decides
 * how each one looks.
 */
#include "reports/LayoutRelPontos.h"

// The pictures live in a static library: its resources are registered by hand, once.
static void RegistraFiguras() {
    // Q_INIT_RESOURCE cannot be used inside a namespace, which is why this function stands outside
    // the anonymous one. The static initialiser runs it on the first call only.
    static const bool registradas = [] {
        Q_INIT_RESOURCE(vozer);
        return true;
    }();
    Q_UNUSED(registradas);
}

namespace {

const QString Logo = QStringLiteral(":/vozer/relogio.svg");
const QColor Marinho(0, 0, 128);
const QColor Cinza(128, 128, 128);

// A heading and its field have separate left edges because they differ slightly: ATRASADO has its
// heading at 133.3 and its field at 133.6. A heading may start at most 1 mm left of its field, the
// tolerance GradeDoRelatorio uses to put both in the same column.
struct Coluna {
    const char* titulo;
    double esquerdaTitulo;
    const char* campo;
    double esquerdaCampo;
    double largura;
};

// The detail columns and their headings, left to right.
const Coluna Colunas[] = {
    {"Data", 0.8, "DATA", 0.8, 16.7},
    {"Semana", 18.0, "DIA_SEMANA", 18.0, 13.5},
    {"Entrada1", 32.5, "ENTRADA1", 32.3, 13.2},
    {"Saida1", 46.8, "SAIDA1", 46.8, 13.2},
    {"Entrada2", 61.4, "ENTRADA2", 61.1, 13.2},
    {"Saida2", 75.7, "SAIDA2", 75.7, 13.2},
    {"Extra1", 90.2, "EXTRA1", 90.2, 13.2},
    {"Extra2", 104.5, "EXTRA2", 104.5, 13.2},
    {"Adiant.", 119.1, "ADIANTADO", 119.1, 13.2},
    {"Atrasad.", 133.3, "ATRASADO", 133.6, 13.2},
    {"Credito", 147.9, "CREDITO", 147.9, 13.2},
    {"Debito", 162.2, "DEBITO", 162.5, 13.2},
    {"Total", 176.7, "TOTAL_DIA", 176.5, 13.2},
};

// The headings must remain the lowest texts of the title band, since GradeDoRelatorio takes that
// band's last line as the heading line. The other texts there start at 22.5 or higher up.
constexpr double TopoCabecalhos = 28.0;
constexpr double TopoDetalhe = 0.3;
constexpr double AlturaLinhaDetalhe = 4.2;

void MontaTitulo(LayoutRelatorio& layout, const RegrasRelPontos& regras) {
    BandaRelatorio& banda = layout.NovaBanda(TipoBanda::Titulo, 32.8);
    banda.Moldura(0, 0.3, 189.2, 20.9);
    banda.Figura(2.9, 2.9, 17.5, 14.3, Logo);
    // The reference points into the band's vector, which the next builder call may reallocate, so
    // the title is fully set up before another item is added.
    ItemRelatorio& titulo = banda.Rotulo(0, 9.8, layout.titulo);
    // Centring needs a box: 210 less two margins of 10 gives 190 mm, the whole printable width.
    titulo.largura = layout.LarguraUtil();
    titulo.alinhamento = Alinhamento::Centro;
    titulo.fonte = FonteRelatorio(QStringLiteral("Arial"), 12, true, true);
    titulo.cor = Marinho;
    banda.Moldura(0, 20.9, 189.2, 6.9);
    banda.Rotulo(1.3, 22.5, QStringLiteral("Nome:"));
    ItemRelatorio& nome = banda.Campo(10.1, 22.2, QStringLiteral("COD_USUARIO"));
    nome.aoImprimir = regras.nome;
    nome.somenteTexto = true;
    banda.Rotulo(167.7, 22.5, QStringLiteral("Codigo:"));
    banda.Campo(177.8, 22.2, QStringLiteral("COD_USUARIO"), 9.8).aoImprimir = regras.codigo;
    banda.Moldura(0, 27.5, 189.2, 5.0);
    // From here on new items are small and grey; the labels and fields above keep the base font
    // and black.
    banda.fonte = FonteRelatorio(QStringLiteral("Arial"), 8);
    banda.cor = Cinza;
    for (const Coluna& coluna : Colunas) banda.Rotulo(coluna.esquerdaTitulo, TopoCabecalhos, QString::fromUtf8(coluna.titulo));
}

void MontaDetalhe(LayoutRelatorio& layout, const RegrasRelPontos& regras) {
    BandaRelatorio& banda = layout.NovaBanda(TipoBanda::Detalhe, 4.8);
    banda.fonte = FonteRelatorio(QStringLiteral("Arial"), 9);
    for (const Coluna& coluna : Colunas)
        banda.Campo(coluna.esquerdaCampo, TopoDetalhe, QString::fromLatin1(coluna.campo), coluna.largura).altura =
            AlturaLinhaDetalhe;
    // Item 1 is DIA_SEMANA because the loop adds the fields in the order of Colunas and nothing
    // else comes before them. Reordering the table or adding an item ahead of the loop means
    // changing this index.
    banda.itens[1].aoImprimir = regras.semana;
}

// A bold label whose right edge lines up with the others before the total values.
void RotuloTotal(BandaRelatorio& banda, double esquerda, double topo, const QString& texto) {
    constexpr double BordaDireita = 157.2;
    ItemRelatorio& rotulo = banda.Rotulo(esquerda, topo, texto);
    // A label starting at 129.1 gets 28.1 mm and one at 130.4 gets 26.8, so both end at 157.2,
    // just before the values at 157.4.
    rotulo.largura = BordaDireita - esquerda;
    rotulo.alinhamento = Alinhamento::Direita;
}

// The text given is only a starting value, handed to the rule, which may put the period total in
// its place. The box ends at 173.3, short of "horas" at 173.8.
void ValorTotal(BandaRelatorio& banda, double topo, const QString& texto, const RegraImpressao& regra) {
    ItemRelatorio& valor = banda.Rotulo(157.4, topo, texto);
    valor.largura = 15.9;
    valor.alinhamento = Alinhamento::Centro;
    valor.aoImprimir = regra;
    banda.Rotulo(173.8, topo, QStringLiteral("horas"));
}

// A label centred on the axis of the signature block.
void RotuloAssinatura(BandaRelatorio& banda, double esquerda, double topo, const QString& texto) {
    constexpr double Eixo = 101.7;
    ItemRelatorio& rotulo = banda.Rotulo(esquerda, topo, texto);
    // Twice the distance to the axis puts the box's middle on it: from 63.2 the width is 77.0, and
    // 63.2 + 38.5 = 101.7.
    rotulo.largura = 2 * (Eixo - esquerda);
    rotulo.alinhamento = Alinhamento::Centro;
}

void MontaSumario(LayoutRelatorio& layout, const RegrasRelPontos& regras) {
    BandaRelatorio& banda = layout.NovaBanda(TipoBanda::Sumario, 49.7);
    banda.Linha(0, 0, layout.LarguraUtil());
    banda.fonte = FonteRelatorio(QStringLiteral("Verdana"), 10, true);
    banda.Rotulo(2.1, 2.4, QStringLiteral("Periodo:"));
    banda.Agregado(19.3, 2.4, Agregacao::Minimo, QStringLiteral("DATA"));
    banda.Rotulo(46.0, 2.4, QStringLiteral("à"));
    banda.Agregado(51.9, 2.4, Agregacao::Maximo, QStringLiteral("DATA"));
    banda.Rotulo(2.1, 8.7, QStringLiteral("Total dias:"));
    // A count needs no column, so the name is left empty.
    ItemRelatorio& dias = banda.Agregado(22.0, 8.7, Agregacao::Contagem, QString());
    dias.largura = 11.6;
    dias.alinhamento = Alinhamento::Centro;
    banda.Rotulo(34.1, 8.7, QStringLiteral("dias"));
    RotuloTotal(banda, 129.1, 2.4, QStringLiteral("Total creditos:"));
    ValorTotal(banda, 2.4, QStringLiteral("Credito"), regras.credito);
    RotuloTotal(banda, 130.4, 8.7, QStringLiteral("Total debitos:"));
    ValorTotal(banda, 8.7, QStringLiteral("Debito"), regras.debito);
    RotuloTotal(banda, 130.7, 15.1, QStringLiteral("Total serviço:"));
    ValorTotal(banda, 15.1, QStringLiteral("Total"), regras.total);
    // Ends the bold that the period and the totals took from the band; the date and the signature
    // are printed in regular weight.
    banda.fonte = FonteRelatorio(QStringLiteral("Verdana"), 10);
    banda.Rotulo(81.8, 23.5, QStringLiteral("Data:"));
    banda.Sistema(93.1, 23.3, CampoDoSistema::Data);
    banda.Rotulo(73.3, 32.0, QStringLiteral("Confirmo as informações acima."));
    RotuloAssinatura(banda, 63.2, 38.4, QString(35, QLatin1Char('_')));
    RotuloAssinatura(banda, 89.2, 42.6, QStringLiteral("Assinatura"));
}

void MontaRodape(LayoutRelatorio& layout) {
    BandaRelatorio& banda = layout.NovaBanda(TipoBanda::Rodape, 6.6);
    banda.Linha(0, 0.3, 188.6);
    // The picture ends at 1.3 + 5.3 = 6.6, exactly the band's height, so enlarging it means
    // raising the band too.
    banda.Figura(1.9, 1.3, 5.3, 5.3, Logo);
    banda.fonte = FonteRelatorio(QStringLiteral("Arial"), 8);
    banda.cor = Cinza;
    banda.Rotulo(7.7, 2.1, QStringLiteral("VESK - Tolvan"));
    banda.Rotulo(122.8, 2.1, QStringLiteral("Data/Hora"));
    banda.Sistema(136.0, 2.1, CampoDoSistema::DataHora);
    banda.Rotulo(168.8, 2.1, QStringLiteral("Pagina - "));
    banda.Sistema(180.4, 2.1, CampoDoSistema::NumeroPagina);
}

}  // namespace

LayoutRelatorio LayoutRelPontos(const RegrasRelPontos& regras) {
    RegistraFiguras();
    LayoutRelatorio layout;
    layout.titulo = QStringLiteral("Relatório de Pontos");
    // Has to be set before any band is created, because NovaBanda copies it into the band.
    layout.fonteBase = FonteRelatorio(QStringLiteral("Arial"), 8);
    MontaTitulo(layout, regras);
    MontaDetalhe(layout, regras);
    MontaSumario(layout, regras);
    MontaRodape(layout);
    return layout;
}
