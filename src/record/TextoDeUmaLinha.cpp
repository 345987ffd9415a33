#include "record/TextoDeUmaLinha.h"

#include "settings/Erro.h"

#include <QList>

namespace {

bool MudaDirecao(char32_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0x061C;
}

QString Codigo(char32_t c) { return QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper(); }

// What is wrong with the text, as the end of a sentence that starts with the field.
QString Defeito(const QString& texto, int maximo) {
    const QList<uint> caracteres = texto.toUcs4();  // as the tables count them: a pair of halves is one
    if (caracteres.size() > maximo) return QStringLiteral("passa de %1 caracteres (tem %2)").arg(maximo).arg(caracteres.size());
    for (const char32_t c : caracteres) {
        const QChar::Category categoria = QChar::category(c);
        if (c == U'\n' || c == U'\r' || categoria == QChar::Separator_Line || categoria == QChar::Separator_Paragraph)
            return QStringLiteral("tem uma quebra de linha: escreva-o numa linha só");
        if (categoria == QChar::Other_Control) return QStringLiteral("tem um caractere de controle (%1)").arg(Codigo(c));
        if (MudaDirecao(c)) return QStringLiteral("tem um caractere que muda a direção do texto (%1)").arg(Codigo(c));
        if (c == U'|') return QStringLiteral("tem \"|\", que separa os campos dos arquivos do registro");
    }
    return {};
}

}  // namespace

QString TextoDeUmaLinha(const QString& texto, const QString& campo, int maximo) {
    const QString aparado = texto.trimmed();
    if (aparado.isEmpty()) throw Erro(QStringLiteral("Informe %1.").arg(campo));
    if (const QString defeito = Defeito(aparado, maximo); !defeito.isEmpty())
        throw Erro(QStringLiteral("%1%2 %3.").arg(campo.left(1).toUpper(), campo.mid(1), defeito));  // "O motivo tem ..."
    return aparado;
}
