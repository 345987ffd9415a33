#include "attendance/ComprovantePdf.h"

#include "attendance/Documentos.h"
#include "settings/Relogio.h"

namespace {

constexpr int LarguraPagina = 298, AlturaPagina = 420;  // A6 in points
const char* const Titulo = "Comprovante de Registro de Ponto do Trabalhador";

QString Documento(int tipo, const QString& numero) {
    return tipo == 2 ? QStringLiteral("CPF ") + CpfFormatado(numero) : QStringLiteral("CNPJ ") + CnpjFormatado(numero);
}

// "09/03/2026 08:03:12 (UTC-03:00)".
QString DataHoraLegivel(const QString& dataHora) {
    const QDateTime momento = Afd::Momento(dataHora);
    if (!momento.isValid()) return dataHora;
    return momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral(" (UTC%1:%2)")
                                                                         .arg(dataHora.mid(19, 3), dataHora.mid(22, 2));
}

// A PDF text string in WinAnsi (ISO-8859-1 for the letters used here), escaped.
QByteArray TextoPdf(const QString& texto) {
    QByteArray saida = "(";
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        const char byte = u > 0xFF || u < 0x20 ? '?' : static_cast<char>(u);
        if (byte == '(' || byte == ')' || byte == '\\') saida += '\\';
        saida += byte;
    }
    return saida + ')';
}

struct LinhaPagina {
    QString texto;
    int tamanho;
    bool negrito;
};

QByteArray ConteudoPagina(const QList<LinhaPagina>& linhas) {
    QByteArray conteudo;
    int y = AlturaPagina - 36;
    for (const LinhaPagina& l : linhas) {
        conteudo += "BT /" + QByteArray(l.negrito ? "F2 " : "F1 ") + QByteArray::number(l.tamanho) + " Tf 20 " +
                    QByteArray::number(y) + " Td " + TextoPdf(l.texto) + " Tj ET\n";
        y -= l.tamanho + 5;
    }
    return conteudo;
}

QList<LinhaPagina> Pagina(const QStringList& linhas) {
    QList<LinhaPagina> pagina;
    for (qsizetype i = 0; i < linhas.size(); ++i) pagina.append({linhas[i], i == 0 ? 10 : 8, i == 0});
    return pagina;
}

// Objects 1 catalog, 2 pages, 3 and 4 fonts, then a page and its content per page.
QByteArray MontaPdf(const QList<QByteArray>& conteudos) {
    QList<QByteArray> objetos;
    QByteArray filhos;
    for (qsizetype i = 0; i < conteudos.size(); ++i) filhos += QByteArray::number(5 + 2 * i) + " 0 R ";
    objetos << "<< /Type /Catalog /Pages 2 0 R >>";
    objetos << "<< /Type /Pages /Kids [" + filhos + "] /Count " + QByteArray::number(conteudos.size()) + " >>";
    objetos << "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";
    objetos << "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>";
    for (qsizetype i = 0; i < conteudos.size(); ++i) {
        objetos << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(LarguraPagina) + ' ' +
                       QByteArray::number(AlturaPagina) + "] /Resources << /Font << /F1 3 0 R /F2 4 0 R >> >> /Contents " +
                       QByteArray::number(6 + 2 * i) + " 0 R >>";
        objetos << "<< /Length " + QByteArray::number(conteudos[i].size()) + " >>\nstream\n" + conteudos[i] + "endstream";
    }
    QByteArray pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    QList<qsizetype> posicoes;
    for (qsizetype i = 0; i < objetos.size(); ++i) {
        posicoes << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objetos[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objetos.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype posicao : posicoes) pdf += QByteArray::number(posicao).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objetos.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

}  // namespace

QStringList LinhasComprovante(const Comprovante& c, const Empregador& e) {
    const RegistroDiario& m = c.marcacao;
    return {QString::fromUtf8(Titulo),
            QString(),
            QStringLiteral("Empregador: %1").arg(e.nome),
            Documento(e.tipoDocumento, e.documento),
            QStringLiteral("Local: %1").arg(e.local),
            QString(),
            QStringLiteral("Trabalhador: %1").arg(c.nomeTrabalhador),
            m.cpf.isEmpty() ? QStringLiteral("CPF não cadastrado") : QStringLiteral("CPF ") + CpfFormatado(m.cpf),
            QString(),
            QStringLiteral("Data e hora da marcação: %1").arg(DataHoraLegivel(m.dataHora)),
            QStringLiteral("NSR: %1").arg(m.nsr, 9, 10, QLatin1Char('0')),
            QStringLiteral("Registro do programa (REP-P): %1").arg(e.registroPrograma),
            QString(),
            QStringLiteral("Código hash (SHA-256) da marcação:"),
            m.hash.left(32),
            m.hash.mid(32)};
}

QByteArray PdfComprovantes(const QList<Comprovante>& comprovantes, const Empregador& empregador) {
    QList<QByteArray> conteudos;
    for (const Comprovante& c : comprovantes) conteudos << ConteudoPagina(Pagina(LinhasComprovante(c, empregador)));
    if (conteudos.isEmpty())
        conteudos << ConteudoPagina(Pagina({QString::fromUtf8(Titulo), QString(),
                                            QStringLiteral("Nenhuma marcação no período pedido.")}));
    return MontaPdf(conteudos);
}

QList<Comprovante> ComprovantesRecentes(int codUsuario, const QString& nomeTrabalhador, int horas) {
    const QDateTime desde = ParaQDateTime(Now()).addSecs(-3600LL * horas);
    QList<Comprovante> comprovantes;
    for (const RegistroDiario& r : MarcacoesDesde(codUsuario, desde)) comprovantes.append({r, nomeTrabalhador});
    return comprovantes;
}
