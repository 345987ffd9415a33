#include "LeitoresSaida.h"

#include "settings/Erro.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>

namespace {

QByteArray Executa(const QString& programa, const QStringList& argumentos) {
    QProcess processo;
    processo.start(programa, argumentos);
    if (!processo.waitForFinished(120000) || processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0)
        throw Erro(QStringLiteral("%1 falhou: %2 %3")
                       .arg(programa, processo.errorString(), QString::fromUtf8(processo.readAllStandardError())));
    return processo.readAllStandardOutput();
}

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

const char* const ProgramaCsv = R"(
import csv, json, sys
with open(sys.argv[1], newline='', encoding='utf-8') as f:
    print(json.dumps(list(csv.reader(f, delimiter=','))))
)";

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

const char* const ProgramaPlanilha = R"(
import json, re, sys, zipfile
import xml.etree.ElementTree as ET
ns = {'s': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}
with zipfile.ZipFile(sys.argv[1]) as z:
    compartilhados = []
    if 'xl/sharedStrings.xml' in z.namelist():
        for si in ET.fromstring(z.read('xl/sharedStrings.xml')).findall('s:si', ns):
            compartilhados.append(''.join(t.text or '' for t in si.iter('{%s}t' % ns['s'])))
    folha = ET.fromstring(z.read('xl/worksheets/sheet1.xml'))
linhas, ultima = [], 0
for row in folha.iter('{%s}row' % ns['s']):
    numero = int(row.get('r'))
    linhas.extend([] for _ in range(numero - ultima - 1))
    ultima = numero
    celulas = {}
    for c in row.findall('s:c', ns):
        letras = re.match('[A-Z]+', c.get('r')).group(0)
        coluna = 0
        for l in letras: coluna = coluna * 26 + ord(l) - 64
        if c.get('t') == 'inlineStr':
            valor = ''.join(t.text or '' for t in c.iter('{%s}t' % ns['s']))
        elif c.get('t') == 's':
            valor = compartilhados[int(c.find('s:v', ns).text)]
        else:
            v = c.find('s:v', ns)
            valor = v.text if v is not None else ''
        celulas[coluna] = valor
    linhas.append([celulas.get(i, '') for i in range(1, max(celulas, default=0) + 1)])
print(json.dumps(linhas))
)";

// The text of unrtf's HTML, a line for each of its line breaks.
const char* const ProgramaTextoHtml = R"(
import json, sys
from html.parser import HTMLParser
class Texto(HTMLParser):
    def __init__(self):
        super().__init__()
        self.linhas, self.corpo = [''], False
    def handle_starttag(self, tag, attrs):
        if tag == 'body': self.corpo = True
        if tag in ('br', 'p') and self.corpo: self.linhas.append('')
    def handle_data(self, data):
        if self.corpo: self.linhas[-1] += data.replace('\xa0', ' ').replace('\n', ' ')
p = Texto()
p.feed(sys.stdin.read())
p.close()
print(json.dumps([p.linhas]))
)";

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

QString TextoRtf(const QString& arquivo) {
    QProcess unrtf, python;
    unrtf.setStandardOutputProcess(&python);
    unrtf.start(QStringLiteral("unrtf"), {QStringLiteral("--html"), arquivo});
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(ProgramaTextoHtml)});
    if (!unrtf.waitForFinished(120000) || unrtf.exitCode() != 0 || !python.waitForFinished(120000) || python.exitCode() != 0)
        throw Erro(QStringLiteral("unrtf falhou: ") + QString::fromUtf8(unrtf.readAllStandardError() + python.readAllStandardError()));
    return ListasDeJson(python.readAllStandardOutput()).value(0).join(QLatin1Char('\n'));
}

QList<QStringList> LeCsv(const QString& arquivo) { return ExecutaPython(ProgramaCsv, arquivo); }

QList<QStringList> LeHtml(const QString& arquivo) { return ExecutaPython(ProgramaHtml, arquivo); }

QList<QStringList> LePlanilha(const QString& arquivo) {
    Executa(QStringLiteral("unzip"), {QStringLiteral("-tq"), arquivo});  // a sound zip container
    return ExecutaPython(ProgramaPlanilha, arquivo);
}

QList<QStringList> LinhasDePalavras(const QString& texto) {
    QList<QStringList> linhas;
    for (const QString& linha : texto.split(QRegularExpression(QStringLiteral("[\r\n\f]+")))) {
        const QStringList palavras = linha.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (!palavras.isEmpty()) linhas << palavras;
    }
    return linhas;
}

QList<QStringList> LinhasDePalavras(const QList<QStringList>& registros) {
    QStringList textos;
    for (const QStringList& registro : registros) textos << registro.join(QLatin1Char(' '));
    return LinhasDePalavras(textos.join(QLatin1Char('\n')));
}
