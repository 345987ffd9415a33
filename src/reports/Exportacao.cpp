/*
 * Ties each export format to the function that writes it and runs the one asked for. A single
 * table holds the descriptions and the writers: FormatosExportacao hands out its descriptions, and
 * ExportaRelatorio looks up the writer by format. Formats written to a stream pass through
 * GravaArquivo, while the spreadsheet and the PDF take the path and handle their own file.
 */
#include "reports/Exportacao.h"

#include "data/Usuario.h"
#include "reports/Exportadores.h"
#include "settings/Falhas.h"
#include "store/ArquivoPrivado.h"

#include <QRegularExpression>
#include <QSaveFile>

namespace {

using Escritor = void (*)(const RelatorioPreparado&, QIODevice&);
using Gravador = void (*)(const RelatorioPreparado&, const QString&);

// A writer of a stream as a writer of a file, replaced whole or not at all, the owner's alone.
template <Escritor escreve>
void GravaArquivo(const RelatorioPreparado& relatorio, const QString& arquivo) {
    QSaveFile saida(arquivo);
    if (!AbrePrivado(saida)) throw Erro(saida.errorString());
    escreve(relatorio, saida);
    // QSaveFile remembers a failed write, so commit also fails for an error met while escreve ran.
    // Without a commit the destructor drops the temporary file and an existing arquivo stays as it
    // was.
    if (!saida.commit()) throw Erro(saida.errorString());
}

struct Formato {
    DescricaoFormato descricao;
    Gravador grava;
};

// The order of the rows is the order callers see. A new FormatoExportacao needs its row here, or
// ExportaRelatorio finds no writer for it.
const std::vector<Formato>& Formatos() {
    static const std::vector<Formato> formatos{
        {{FormatoExportacao::Texto, QStringLiteral("Texto (*.txt)"), QStringLiteral("txt")}, GravaArquivo<EscreveTexto>},
        {{FormatoExportacao::Csv, QStringLiteral("Valores separados por vírgula (*.csv)"), QStringLiteral("csv")},
         GravaArquivo<EscreveCsv>},
        {{FormatoExportacao::Html, QStringLiteral("Página HTML (*.html)"), QStringLiteral("html")}, GravaArquivo<EscreveHtml>},
        {{FormatoExportacao::Planilha, QStringLiteral("Planilha Excel (*.xlsx)"), QStringLiteral("xlsx")}, SalvaPlanilha},
        {{FormatoExportacao::Rtf, QStringLiteral("Documento RTF (*.rtf)"), QStringLiteral("rtf")}, GravaArquivo<EscreveRtf>},
        {{FormatoExportacao::Pdf, QStringLiteral("Documento PDF (*.pdf)"), QStringLiteral("pdf")}, SalvaPdf},
    };
    return formatos;
}

}  // namespace

const std::vector<DescricaoFormato>& FormatosExportacao() {
    static const std::vector<DescricaoFormato> descricoes = [] {
        std::vector<DescricaoFormato> lista;
        for (const Formato& formato : Formatos()) lista.push_back(formato.descricao);
        return lista;
    }();
    return descricoes;
}

void ExportaRelatorio(const RelatorioPreparado& relatorio, FormatoExportacao formato, const QString& arquivo) {
    RelancaComo(QStringLiteral("Erro ao salvar o relatório."), [&] {
        for (const Formato& f : Formatos())
            if (f.descricao.formato == formato) f.grava(relatorio, arquivo);
    });
}

QString ArquivoDoRelatorio(const TUsuario& usuario, const QString& extensao) {
    static const QRegularExpression proibidos(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    // "A/B: C" becomes "A_B_ C". Leading dots are removed, since they would hide the file on Unix;
    // a name of dots alone ends up empty and takes the fallback below.
    QString nome = QString(usuario.Nome).replace(proibidos, QStringLiteral("_")).trimmed();
    while (nome.startsWith(QLatin1Char('.'))) nome.remove(0, 1);
    if (nome.isEmpty()) nome = QStringLiteral("sem nome");
    return QStringLiteral("%1 - %2.%3").arg(nome).arg(usuario.Codigo).arg(extensao);
}
