// Comma-separated values: the report's grid (its content once, each text in its column),
// one record per line, quoted where the text holds a comma, a quote or a line break. UTF-8
// with a byte-order mark, so a spreadsheet opened with any defaults reads the accents.

#include "reports/Exportadores.h"
#include "reports/GradeRelatorio.h"

#include <QIODevice>

namespace {

QString CampoCsv(QString texto) {
    if (!texto.contains(QLatin1Char(',')) && !texto.contains(QLatin1Char('"')) && !texto.contains(QLatin1Char('\n')) &&
        !texto.contains(QLatin1Char('\r')))
        return texto;
    texto.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + texto + QLatin1Char('"');
}

}  // namespace

void EscreveCsv(const RelatorioPreparado& relatorio, QIODevice& saida) {
    QString texto(QChar(0xFEFF));
    for (const LinhaGrade& linha : GradeDoRelatorio(relatorio).linhas) {
        int coluna = 0;
        for (const CelulaGrade& celula : linha.celulas) {
            for (; coluna < celula.coluna; ++coluna) texto += QLatin1Char(',');
            texto += CampoCsv(celula.texto);
        }
        texto += QLatin1String("\r\n");
    }
    saida.write(texto.toUtf8());
}
