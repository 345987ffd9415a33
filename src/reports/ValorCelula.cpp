/*
 * Recognises a printed text by its length first: 8 characters may be a time, 10 a date and 19
 * both. That length check also keeps the fixed positions read by LeData and LeHora inside the
 * text. What fails there is still tried as a number, so "12345678" is an integer, and the rest
 * stays text.
 */
#include "reports/ValorCelula.h"

#include "settings/uFormatos.h"

namespace {

constexpr TDateTime PrimeiraDataDaPlanilha = 61;  // 01/03/1900: before it, spreadsheets count one day off

// The number of the `quantos` digits at `inicio`, or -1 when one of them is no digit.
int Digitos(const QString& texto, qsizetype inicio, int quantos) {
    int valor = 0;
    for (int i = 0; i < quantos; ++i) {
        const char16_t c = texto[inicio + i].unicode();
        if (c < u'0' || c > u'9') return -1;
        valor = valor * 10 + (c - u'0');
    }
    return valor;
}

bool LeData(const QString& texto, qsizetype inicio, double& valor) {
    if (texto[inicio + 2] != QLatin1Char('/') || texto[inicio + 5] != QLatin1Char('/')) return false;
    // A -1 from Digitos as day or month makes the date invalid; as the year it is a valid QDate,
    // which the lower limit then turns down.
    const QDate data(Digitos(texto, inicio + 6, 4), Digitos(texto, inicio + 3, 2), Digitos(texto, inicio, 2));
    if (!data.isValid()) return false;
    valor = DeQDate(data);
    return valor >= PrimeiraDataDaPlanilha;
}

bool LeHora(const QString& texto, qsizetype inicio, double& valor) {
    if (texto[inicio + 2] != QLatin1Char(':') || texto[inicio + 5] != QLatin1Char(':')) return false;
    const int h = Digitos(texto, inicio, 2), m = Digitos(texto, inicio + 3, 2), s = Digitos(texto, inicio + 6, 2);
    if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return false;
    // The fraction of the day: "12:00:00" is 43200 / 86400 = 0.5.
    valor = ((h * 60 + m) * 60 + s) / 86400.0;
    return true;
}

// "-12" or "-12,50": digits, at most one comma between digits, an optional leading minus.
bool LeNumero(const QString& texto, ValorCelula& valor) {
    const qsizetype inicio = texto.startsWith(QLatin1Char('-')) ? 1 : 0;
    const qsizetype virgula = texto.indexOf(QLatin1Char(','));
    const qsizetype fimInteiro = virgula < 0 ? texto.size() : virgula;
    // Turns down a lone minus, ",5" and "5,". More than 15 whole digits stay text, because a
    // double can't hold every longer number exactly.
    if (fimInteiro == inicio || fimInteiro - inicio > 15 || (virgula >= 0 && virgula + 1 == texto.size())) return false;
    // Only the first comma is skipped, so a second one fails as a non-digit.
    for (qsizetype i = inicio; i < texto.size(); ++i)
        if (i != virgula && (texto[i] < QLatin1Char('0') || texto[i] > QLatin1Char('9'))) return false;
    bool ok = false;
    valor.numero = QString(texto).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    valor.tipo = virgula < 0 ? TipoValor::Inteiro : TipoValor::Decimal;
    return ok;
}

}  // namespace

ValorCelula LeValorCelula(const QString& texto) {
    ValorCelula valor;
    double data = 0, hora = 0;
    switch (texto.size()) {
    case 8:
        if (LeHora(texto, 0, hora)) return {TipoValor::Hora, hora};
        break;
    case 10:
        if (LeData(texto, 0, data)) return {TipoValor::Data, data};
        break;
    case 19:
        if (texto[10] == QLatin1Char(' ') && LeData(texto, 0, data) && LeHora(texto, 11, hora))
            return {TipoValor::DataHora, data + hora};
        break;
    default:
        break;
    }
    if (!texto.isEmpty() && LeNumero(texto, valor)) return valor;
    return {};
}
