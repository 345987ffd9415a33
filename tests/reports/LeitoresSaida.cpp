/*
 * Reads back PDF, CSV, HTML and spreadsheet files by running other programs and turning what they
 * print into Qt lists. The readers and the LibreOffice conversion go through Executa, which hands
 * over standard output or throws Erro. The PDF readers pick what they need out of the printed
 * text, while the others give python3 a small program on the command line and parse the JSON it
 * prints. LinhasDePalavras then reduces these different shapes to lines of words, so that texts
 * from different formats can be compared.
 */
#include "LeitoresSaida.h"

#include "settings/Erro.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

namespace {

// waitForFinished is false both when the program can't be started and when it runs past 120
// seconds; errorString tells the two apart, and standard error adds what the program itself
// complained of.
QByteArray Executa(const QString& programa, const QStringList& argumentos) {
    QProcess processo;
    processo.start(programa, argumentos);
    if (!processo.waitForFinished(120000) || processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0)
        throw Erro(QStringLiteral("%1 falhou: %2 %3")
                       .arg(programa, processo.errorString(), QString::fromUtf8(processo.readAllStandardError())));
    return processo.readAllStandardOutput();
}

// Output that isn't a JSON array gives an empty list, and an item that isn't a string gives an
// empty text; neither raises an error.
QList<QStringList> ListasDeJson(const QByteArray& json) {
    QList<QStringList> listas;
    for (const QJsonValue& lista : QJsonDocument::fromJson(json).array()) {
        QStringList textos;
        for (const QJsonValue& texto : lista.toArray()) textos << texto.toString();
        listas << textos;
    }
    return listas;
}

QList<QStringList> ExecutaPython(const char* programa, const QString& arquivo) {
    return ListasDeJson(Executa(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(programa), arquivo}));
}

// newline='' leaves line breaks inside quoted fields to the csv module, and utf-8-sig drops a byte
// order mark that would otherwise stick to the first field.
const char* const ProgramaCsv = R"(
import csv, json, sys
with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:
    print(json.dumps(list(csv.reader(f, delimiter=','))))
)";

// nivel is the depth of open divs counted from the band's own, 0 outside any band, so the band
// ends at its matching end tag and not at the first inner one. A band nested in another adds its
// texts to the outer one.
const char* const ProgramaHtml = R"(
import json, sys
from html.parser import HTMLParser
class Bandas(HTMLParser):
    def __init__(self):
        super().__init__()
        self.bandas, self.nivel, self.texto = [], 0, None
    def handle_starttag(self, tag, attrs):
        if tag != 'div': return
        if self.nivel: self.nivel += 1
        elif 'banda' in (dict(attrs).get('class') or '').split():
            self.nivel = 1
            self.bandas.append([])
    def handle_endtag(self, tag):
        if tag == 'div' and self.nivel: self.nivel -= 1
    def handle_data(self, data):
        if self.nivel and data.strip(): self.bandas[-1].append(data)
p = Bandas()
with open(sys.argv[1], encoding='utf-8') as f:
    p.feed(f.read())
p.close()
print(json.dumps(p.bandas))
)";

// Repeated columns and rows are stored once with a count, so both are expanded to keep positions
// true. Covered cells of a merge count too, or the cells to their right would shift left. Trailing
// cells with neither type nor text, and then trailing empty rows, are cut off, because the filler
// up to the sheet's edge is stored as such repeats.
const char* const ProgramaFods = R"(
import json, sys
import xml.etree.ElementTree as ET
T = '{urn:oasis:names:tc:opendocument:xmlns:table:1.0}'
O = '{urn:oasis:names:tc:opendocument:xmlns:office:1.0}'
X = '{urn:oasis:names:tc:opendocument:xmlns:text:1.0}'
folha = next(ET.parse(sys.argv[1]).iter(T + 'table'))
linhas = []
for row in folha.iter(T + 'table-row'):
    celulas = []
    for c in row:
        if c.tag not in (T + 'table-cell', T + 'covered-table-cell'): continue
        tipo = c.get(O + 'value-type') or ''
        valor = c.get(O + 'value') or c.get(O + 'date-value') or c.get(O + 'time-value') or c.get(O + 'string-value') or ''
        texto = '\n'.join(''.join(p.itertext()) for p in c.iter(X + 'p'))
        celulas.extend([[tipo, valor, texto]] * int(c.get(T + 'number-columns-repeated', '1')))
    while celulas and not celulas[-1][0] and not celulas[-1][2]: celulas.pop()
    for _ in range(int(row.get(T + 'number-rows-repeated', '1'))): linhas.append(celulas)
while linhas and not linhas[-1]: linhas.pop()
print(json.dumps(linhas))
)";


// A point is 1/72 inch and an inch 25.4 mm: 595 points, the width of A4, come to about 209.9 mm.
constexpr double MmPorPonto = 25.4 / 72;

}  // namespace

QString TextoPdf(const QString& arquivo, int pagina) {
    QStringList argumentos{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (pagina > 0)
        argumentos << QStringLiteral("-f") << QString::number(pagina) << QStringLiteral("-l") << QString::number(pagina);
    return QString::fromUtf8(Executa(QStringLiteral("pdftotext"), argumentos << arquivo << QStringLiteral("-")));
}

int PaginasPdf(const QString& arquivo) {
    const QString info = QString::fromUtf8(Executa(QStringLiteral("pdfinfo"), {arquivo}));
    // Without a "Pages:" line the capture is empty and the count is 0.
    return QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
}

QList<PalavraPdf> PalavrasPdf(const QString& arquivo, int pagina) {
    const QString html = QString::fromUtf8(Executa(
        QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                      QStringLiteral("-f"), QString::number(pagina), QStringLiteral("-l"),
                                      QString::number(pagina), arquivo, QStringLiteral("-")}));
    static const QRegularExpression palavra(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<PalavraPdf> palavras;
    for (const QRegularExpressionMatch& m : palavra.globalMatch(html)) {
        // "&amp;" has to be replaced last: the escaped text "&amp;lt;" stands for "&lt;", and
        // replacing it first would turn it into "<".
        QString texto = m.captured(5);
        texto.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        palavras.append({texto, m.captured(1).toDouble() * MmPorPonto, m.captured(2).toDouble() * MmPorPonto,
                         m.captured(3).toDouble() * MmPorPonto, m.captured(4).toDouble() * MmPorPonto});
    }
    return palavras;
}


QList<QStringList> LeCsv(const QString& arquivo) { return ExecutaPython(ProgramaCsv, arquivo); }

QList<QStringList> LeHtml(const QString& arquivo) { return ExecutaPython(ProgramaHtml, arquivo); }

void ConverteComLibreOffice(const QStringList& arquivos, const QString& formato, const QString& pasta) {
    // The option takes a URL, not a path. With a profile of its own, the run isn't handed over to
    // a LibreOffice already open on the user's profile.
    const QString perfil = QUrl::fromLocalFile(pasta + QStringLiteral("/perfil-libreoffice")).toString();
    Executa(QStringLiteral("soffice"), QStringList{QStringLiteral("-env:UserInstallation=") + perfil, QStringLiteral("--headless"),
                                                   QStringLiteral("--convert-to"), formato, QStringLiteral("--outdir"), pasta} +
                                           arquivos);
}

// Each cell is itself an array of type, value and text, one level deeper than ListasDeJson reads,
// so the JSON is taken apart here.
QList<QList<CelulaPlanilha>> LePlanilhaFods(const QString& arquivo) {
    const QJsonArray linhas =
        QJsonDocument::fromJson(Executa(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(ProgramaFods), arquivo}))
            .array();
    QList<QList<CelulaPlanilha>> planilha;
    for (const QJsonValue& linha : linhas) {
        QList<CelulaPlanilha> celulas;
        for (const QJsonValue& celula : linha.toArray()) {
            const QJsonArray c = celula.toArray();
            celulas.append({c[0].toString(), c[1].toString(), c[2].toString()});
        }
        planilha << celulas;
    }
    return planilha;
}

QList<QStringList> TextosDaPlanilha(const QList<QList<CelulaPlanilha>>& linhas) {
    QList<QStringList> textos;
    for (const QList<CelulaPlanilha>& linha : linhas) {
        QStringList celulas;
        for (const CelulaPlanilha& celula : linha) celulas << celula.texto;
        textos << celulas;
    }
    return textos;
}

QList<QStringList> LinhasDePalavras(const QString& texto) {
    QList<QStringList> linhas;
    for (const QString& linha : texto.split(QRegularExpression(QStringLiteral("[\r\n\f]+")))) {
        const QStringList palavras = linha.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (!palavras.isEmpty()) linhas << palavras;
    }
    return linhas;
}

// Cell borders vanish: the record {"Maria", "08:00 12:00"} gives the words Maria, 08:00, 12:00. A
// line break inside a cell starts a new line, and records without words are dropped.
QList<QStringList> LinhasDePalavras(const QList<QStringList>& registros) {
    QStringList textos;
    for (const QStringList& registro : registros) textos << registro.join(QLatin1Char(' '));
    return LinhasDePalavras(textos.join(QLatin1Char('\n')));
}
