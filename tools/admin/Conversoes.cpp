/*
 * Turns text typed by a person or read from a file into numbers, yes/no values, dates, times and
 * checked strings. Most readings refuse bad input by raising Erro with a message that quotes or
 * names it, so callers can use the result without testing it again. Decoding bytes is the
 * exception: it reports failure in a flag, leaving the caller to say where the bad bytes were.
 */
#include "Conversoes.h"

#include "settings/Erro.h"
#include "settings/uFormatos.h"

#include <QStringDecoder>
#include <QStringList>

int InteiroDe(const QString& texto, const QString& oque, int minimo, int maximo) {
    bool ok = false;
    // Read as 64 bits and then held against the limits, which are ints, so the cast below loses
    // nothing. With limits 0 to 59, " 7 " gives 7, while "60" and "7x" raise.
    const qlonglong valor = texto.trimmed().toLongLong(&ok);
    if (!ok || valor < minimo || valor > maximo)
        throw Erro(QStringLiteral("%1 deve ser um número inteiro de %2 a %3, não \"%4\"").arg(oque).arg(minimo).arg(maximo).arg(texto));
    return static_cast<int>(valor);
}

bool LogicoDe(const QString& texto, const QString& oque) {
    static const QStringList falsos{QString(), QStringLiteral("não"), QStringLiteral("nao"), QStringLiteral("n"),
                                    QStringLiteral("0"), QStringLiteral("falso"), QStringLiteral("false")};
    static const QStringList verdadeiros{QStringLiteral("sim"), QStringLiteral("s"), QStringLiteral("1"),
                                         QStringLiteral("verdadeiro"), QStringLiteral("true")};
    // Only the comparison uses the trimmed, lowercase form, so " SIM " is accepted; the error
    // quotes the text as typed.
    const QString t = texto.trimmed().toLower();
    if (falsos.contains(t)) return false;
    if (verdadeiros.contains(t)) return true;
    throw Erro(QStringLiteral("%1 deve ser sim ou não, não \"%2\"").arg(oque, texto));
}

namespace {

// These marks belong to Unicode's format category, so the category test in DefeitoDoTexto lets
// them through and they need a list of their own.
bool MudaDirecao(char32_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0x061C;
}

QString Codigo(char32_t c) { return QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper(); }

}  // namespace

QString DefeitoDoTexto(const QString& texto) {
    // Goes by code points, so a character stored as a surrogate pair is judged whole. The first
    // defect found is the one reported.
    for (const char32_t c : texto.toUcs4()) {
        const QChar::Category categoria = QChar::category(c);
        if (categoria == QChar::Other_Control || categoria == QChar::Separator_Line || categoria == QChar::Separator_Paragraph)
            return QStringLiteral("tem um caractere de controle (%1)").arg(Codigo(c));
        if (MudaDirecao(c)) return QStringLiteral("tem um caractere que muda a direção do texto (%1)").arg(Codigo(c));
    }
    return {};
}

QString TextoDigitado(const QString& texto, const QString& campo) {
    if (const QString defeito = DefeitoDoTexto(texto); !defeito.isEmpty())
        throw Erro(QStringLiteral("%1%2 %3.").arg(campo.left(1).toUpper(), campo.mid(1), defeito));  // "O nome tem ..."
    return texto;
}

TextoLido DeUtf8(QByteArrayView bytes) {
    // Stateless makes a sequence cut off at the end of the bytes count as an error, instead of
    // being kept for a next call that does not come.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    TextoLido lido{utf8.decode(bytes)};
    // Must follow the line above: the bytes are decoded when the result becomes a QString, and
    // hasError() knows nothing before that.
    lido.utf8Valido = !utf8.hasError();
    return lido;
}

// The station's own readings of dates and times, with their errors.
QDate DataDigitada(const QString& texto) { return ParaQDate(StrToDate(texto)); }
// "08:30" gives 30600000, that is 510 minutes of 60000 ms.
qint64 HoraDigitada(const QString& texto) { return ParaQTime(StrToTime(texto)).msecsSinceStartOfDay(); }
