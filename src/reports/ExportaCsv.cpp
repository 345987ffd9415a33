// Comma-separated values: the report's grid (its content once, each text in its column),
// one record per line, quoted where the text holds a comma, a quote or a line break. UTF-8
// with a byte-order mark, so a spreadsheet opened with any defaults reads the accents.

#include "reports/Exportadores.h"
#include "reports/GradeRelatorio.h"

#include <QIODevice>
#include <QRegularExpression>

namespace {

// A text that starts as a formula would (=, +, -, @, a tab or a carriage return: a name or
// a free text typed so) gets a leading apostrophe, which makes a spreadsheet take it as
// text. The numbers and hours the report writes ("-01:30", "-2,50") are kept as they are:
// digits after an optional minus, with ':' ',' or '.' between them, run nothing.
QString SemFormula(const QString& texto) {
    static const QRegularExpression numero(QStringLiteral("^-?[0-9][0-9:,.]*$"));
    static const QString inicios = QStringLiteral("=+-@\t\r");
    if (texto.isEmpty() || !inicios.contains(texto.front()) || numero.match(texto).hasMatch()) return texto;
    return QLatin1Char('\'') + texto;
}

}  // namespace

QString CelulaCsv(const QString& celula) {
    QString texto = SemFormula(celula);
    if (!texto.contains(QLatin1Char(',')) && !texto.contains(QLatin1Char('"')) && !texto.contains(QLatin1Char('\n')) &&
        !texto.contains(QLatin1Char('\r')))
        return texto;
    texto.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + texto + QLatin1Char('"');
}

void EscreveCsv(const RelatorioPreparado& relatorio, QIODevice& saida) {
    QString texto(QChar(0xFEFF));
    for (const LinhaGrade& linha : GradeDoRelatorio(relatorio).linhas) {
        int coluna = 0;
        for (const CelulaGrade& celula : linha.celulas) {
            for (; coluna < celula.coluna; ++coluna) texto += QLatin1Char(',');
            texto += CelulaCsv(celula.texto);
        }
        texto += QLatin1String("\r\n");
    }
    saida.write(texto.toUtf8());
}
