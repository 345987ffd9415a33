#pragma once

// Readers of the report's outputs that share no code with the station: poppler's
// pdftotext and pdfinfo, LibreOffice (headless) and python3 (csv,
// html.parser, xml), run as programs. Each raises Erro when its program fails.

#include <QList>
#include <QString>
#include <QStringList>

// The text of one page (from 1), or of the whole document with 0, laid out as printed.
QString TextoPdf(const QString& arquivo, int pagina = 0);
int PaginasPdf(const QString& arquivo);

// A word of a PDF page with its box in millimetres from the top-left corner of the paper.
struct PalavraPdf {
    QString texto;
    double esquerda, topo, direita, base;
};
QList<PalavraPdf> PalavrasPdf(const QString& arquivo, int pagina);

// Records of the CSV file, with "," between fields.
QList<QStringList> LeCsv(const QString& arquivo);
// The texts inside each element of class "banda" of the HTML file, one list per band.
QList<QStringList> LeHtml(const QString& arquivo);
// Converts the files with LibreOffice into the format ("pdf", "fods" ...) in the folder:
// one program start for all of them, with a profile of its own in that folder.
void ConverteComLibreOffice(const QStringList& arquivos, const QString& formato, const QString& pasta);

// A cell of a spreadsheet as LibreOffice read it: its type ("float", "date", "time",
// "string"; empty for an empty cell), its value as stored and its text as shown.
struct CelulaPlanilha {
    QString tipo;
    QString valor;
    QString texto;
};
// The first sheet of a flat OpenDocument spreadsheet (.fods), row by row, from column A on.
QList<QList<CelulaPlanilha>> LePlanilhaFods(const QString& arquivo);
// The texts as shown of those rows.
QList<QStringList> TextosDaPlanilha(const QList<QList<CelulaPlanilha>>& linhas);

// Text cut into lines of words: blanks separate the words, empty lines are dropped.
QList<QStringList> LinhasDePalavras(const QString& texto);
// Cells of records (CSV, spreadsheet, HTML) as lines of words in the same way.
QList<QStringList> LinhasDePalavras(const QList<QStringList>& registros);
