// Comma-separated values: one record per report line, one field per cell, quoted where
// the text holds a comma, a quote or a line break.

#include "reports/Exportadores.h"
#include "reports/LinhasRelatorio.h"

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
    QString texto;
    for (const LinhaRelatorio& linha : LinhasDoRelatorio(relatorio)) {
        for (size_t i = 0; i < linha.celulas.size(); ++i) {
            if (i > 0) texto += QLatin1Char(',');
            texto += CampoCsv(linha.celulas[i].texto);
        }
        texto += QLatin1String("\r\n");
    }
    saida.write(texto.toUtf8());
}
