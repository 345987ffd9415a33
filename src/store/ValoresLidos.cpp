#include "store/ValoresLidos.h"

#include "settings/uFormatos.h"
#include "store/ErroBanco.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

// The number written by the digits of texto[inicio, inicio + tamanho), or -1.
int Numero(QByteArrayView texto, qsizetype inicio, qsizetype tamanho) {
    if (inicio + tamanho > texto.size()) return -1;
    int valor = 0;
    for (qsizetype i = inicio; i < inicio + tamanho; ++i) {
        const char c = texto[i];
        if (c < '0' || c > '9') return -1;
        valor = valor * 10 + (c - '0');
    }
    return valor;
}

}  // namespace

std::optional<QDate> DataIsoDe(QByteArrayView texto) {
    if (texto.size() < 10 || texto[4] != '-' || texto[7] != '-') return {};
    const int ano = Numero(texto, 0, 4), mes = Numero(texto, 5, 2), dia = Numero(texto, 8, 2);
    const QDate data(ano, mes, dia);
    if (ano < 0 || !data.isValid()) return {};
    return data;
}

// The hour may have one digit, as other programs write it ("8:00:00", "8:00").
std::optional<HoraDoDia> HoraDe(QByteArrayView texto) {
    const qsizetype digitosHora = texto.size() > 2 && texto[1] == ':' ? 1 : 2;
    const qsizetype m = digitosHora + 1;  // where the minutes begin
    if (texto.size() < m + 2 || texto[m - 1] != ':') return {};
    const int hora = Numero(texto, 0, digitosHora), minuto = Numero(texto, m, 2);
    int segundo = 0;
    double fracao = 0;
    if (texto.size() >= m + 5 && texto[m + 2] == ':') {
        segundo = Numero(texto, m + 3, 2);
        if (texto.size() > m + 6 && texto[m + 5] == '.') {
            double peso = 0.1;
            for (qsizetype i = m + 6; i < texto.size() && texto[i] >= '0' && texto[i] <= '9'; ++i, peso /= 10)
                fracao += (texto[i] - '0') * peso;
        }
    } else if (texto.size() != m + 2) {
        return {};
    }
    if (hora < 0 || hora > 24 || minuto < 0 || minuto > 59 || segundo < 0 || segundo > 59) return {};
    const qint64 ms = (hora * 3600 + minuto * 60 + segundo) * qint64{1000} + std::llround(fracao * 1000);
    return HoraDoDia{ms};
}

std::optional<QDateTime> DataHoraIsoDe(QByteArrayView texto) {
    const auto data = DataIsoDe(texto);
    if (!data) return {};
    if (texto.size() == 10) return QDateTime(*data, QTime(0, 0));
    if (texto[10] != ' ' && texto[10] != 'T') return {};
    const auto hora = HoraDe(texto.sliced(11));
    if (!hora) return {};
    return QDateTime(*data, QTime(0, 0)).addMSecs(hora->ms);
}

std::optional<bool> LogicoDe(QByteArrayView texto) {
    if (texto.isEmpty()) return {};
    switch (texto[0]) {
    case 't': case 'T': case 'y': case 'Y': case '1': case 'v': case 'V': case 's': case 'S':
        return true;
    case 'f': case 'F': case 'n': case 'N': case '0':
        return false;
    default:
        return {};
    }
}

void RecusaValor(const QString& valor, const QString& campo, const QString& oque) {
    throw ErroBanco(QStringLiteral("O valor \"%1\" do campo %2 não é %3.").arg(valor, campo, oque));
}

QVariant ValorDoTexto(QByteArrayView texto, TipoCampo tipo) {
    auto valor = [](const auto& lido) { return lido ? QVariant::fromValue(*lido) : QVariant(); };
    switch (tipo) {
    case TipoCampo::Data: return valor(DataIsoDe(texto));
    case TipoCampo::Hora: return valor(HoraDe(texto));
    case TipoCampo::DataHora: return valor(DataHoraIsoDe(texto));
    case TipoCampo::Logico: return valor(LogicoDe(texto));
    default: return {};
    }
}

QVariant ValorDoNumero(double dias, TipoCampo tipo) {
    switch (tipo) {
    case TipoCampo::Data: return ParaQDate(dias);
    case TipoCampo::Hora: return QVariant::fromValue(HoraDoDia{std::llround(dias * MSegPorDia)});
    case TipoCampo::DataHora: return ParaQDateTime(dias);
    default: return dias;
    }
}

TipoCampo TipoDaDeclaracao(QByteArrayView tipo) {
    char maiusculo[48];
    const qsizetype tamanho = std::min<qsizetype>(tipo.size(), sizeof maiusculo);
    for (qsizetype i = 0; i < tamanho; ++i) {
        const char c = tipo[i];
        maiusculo[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    const std::string_view nome(maiusculo, static_cast<size_t>(tamanho));
    const auto tem = [&nome](std::string_view parte) { return nome.find(parte) != std::string_view::npos; };
    if (tem("BOOL")) return TipoCampo::Logico;
    if (tem("DATETIME") || tem("TIMESTAMP")) return TipoCampo::DataHora;
    if (tem("DATE")) return TipoCampo::Data;
    if (tem("TIME")) return TipoCampo::Hora;
    if (tem("INT")) return TipoCampo::Inteiro;
    if (tem("REAL") || tem("FLOA") || tem("DOUB") || tem("NUMERIC") || tem("DECIMAL") || tem("MONEY"))
        return TipoCampo::Real;
    return TipoCampo::Texto;
}
