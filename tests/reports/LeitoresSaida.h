#pragma once

// Readers of the report's outputs that share no code with the station: poppler's
// pdftotext and pdfinfo, unrtf, unzip and python3 (csv, html.parser, xml), run as programs.
// Each raises Erro when its program fails.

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

QString TextoRtf(const QString& arquivo);
// Records of the CSV file, with "," between fields.
QList<QStringList> LeCsv(const QString& arquivo);
// The texts inside each element of class "banda" of the HTML file, one list per band.
QList<QStringList> LeHtml(const QString& arquivo);
// The cells of the first sheet of the .xlsx file, row by row, from column A on.
QList<QStringList> LePlanilha(const QString& arquivo);

// Text cut into lines of words: blanks separate the words, empty lines are dropped.
QList<QStringList> LinhasDePalavras(const QString& texto);
// Cells of records (CSV, spreadsheet, HTML) as lines of words in the same way.
QList<QStringList> LinhasDePalavras(const QList<QStringList>& registros);
