#pragma once

// The layout of a banded report: bands laid out in millimetres on an A4 page, each holding
// labels, data fields, aggregates, system fields, frames, lines and pictures. One layout
// drives the preview, the printer, PDF, PNG pages and the file exports.

#include <QColor>
#include <QFont>
#include <QString>
#include <functional>
#include <vector>

enum class TipoBanda { Titulo, Detalhe, Sumario, Rodape };

enum class TipoItem {
    Rotulo,        // fixed text
    CampoDados,    // a column of the current row
    Agregado,      // MIN, MAX or COUNT over the printed rows
    CampoSistema,  // date, date and time, page number
    Moldura,       // rectangle
    Linha,         // horizontal line along the item's top
    Figura         // picture (SVG resource), scaled into its box
};

enum class Agregacao { Minimo, Maximo, Contagem };
enum class CampoDoSistema { Data, DataHora, NumeroPagina };
enum class Alinhamento { Esquerda, Centro, Direita };

// A print-time rule: receives the text about to be printed and may replace it.
using RegraImpressao = std::function<void(QString& texto)>;

struct ItemRelatorio {
    TipoItem tipo = TipoItem::Rotulo;
    double esquerda = 0;  // mm from the band's left edge
    double topo = 0;      // mm from the band's top edge
    double largura = 0;   // mm; 0 = as wide as its text
    double altura = 0;    // mm; 0 = one line of its font
    // Rotulo: the text; CampoDados and Agregado: the column; Figura: the resource path.
    QString texto;
    Agregacao agregacao = Agregacao::Contagem;
    CampoDoSistema sistema = CampoDoSistema::Data;
    QFont fonte;
    QColor cor = Qt::black;
    Alinhamento alinhamento = Alinhamento::Esquerda;
    bool somenteTexto = false;  // a name: a text cell in a spreadsheet, even when it reads as a number
    RegraImpressao aoImprimir;

    bool TemTexto() const { return tipo <= TipoItem::CampoSistema; }
};

struct BandaRelatorio {
    TipoBanda tipo = TipoBanda::Detalhe;
    double altura = 0;  // mm
    QFont fonte;        // given to the items made by the builders below
    QColor cor = Qt::black;
    std::vector<ItemRelatorio> itens;

    // Builders; each returns the new item so its font, colour, size or rule can be set.
    ItemRelatorio& Rotulo(double esquerda, double topo, const QString& texto);
    ItemRelatorio& Campo(double esquerda, double topo, const QString& coluna, double largura = 0);
    ItemRelatorio& Agregado(double esquerda, double topo, Agregacao agregacao, const QString& coluna);
    ItemRelatorio& Sistema(double esquerda, double topo, CampoDoSistema campo);
    ItemRelatorio& Moldura(double esquerda, double topo, double largura, double altura);
    ItemRelatorio& Linha(double esquerda, double topo, double largura);
    ItemRelatorio& Figura(double esquerda, double topo, double largura, double altura, const QString& recurso);

private:
    ItemRelatorio& Novo(TipoItem tipo, double esquerda, double topo);
    ItemRelatorio& Caixa(TipoItem tipo, double esquerda, double topo, double largura, double altura);
};

struct LayoutRelatorio {
    QString titulo;
    double larguraPagina = 210;  // A4 portrait
    double alturaPagina = 297;
    double margem = 10;          // on all four sides
    QFont fonteBase;             // the font of every new band
    std::vector<BandaRelatorio> bandas;

    double LarguraUtil() const { return larguraPagina - 2 * margem; }
    double AlturaUtil() const { return alturaPagina - 2 * margem; }
    BandaRelatorio& NovaBanda(TipoBanda tipo, double altura);
    const BandaRelatorio* Banda(TipoBanda tipo) const;  // null when the layout has none
};

// A font by its design name and, where that is missing, its metric-compatible stand-in:
// Arial -> Liberation Sans, Verdana -> DejaVu Sans.
QFont FonteRelatorio(const QString& familia, double pontos, bool negrito = false, bool italico = false);
