#include "store/ValoresLidos.h"

#include <QDate>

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

std::optional<TDateTime> DataIsoDe(QByteArrayView texto) {
    if (texto.size() < 10 || texto[4] != '-' || texto[7] != '-') return {};
    const int ano = Numero(texto, 0, 4), mes = Numero(texto, 5, 2), dia = Numero(texto, 8, 2);
    const QDate data(ano, mes, dia);
    if (ano < 0 || !data.isValid()) return {};
    return DeQDate(data);
}

std::optional<TDateTime> HoraDe(QByteArrayView texto) {
    if (texto.size() < 5 || texto[2] != ':') return {};
    const int hora = Numero(texto, 0, 2), minuto = Numero(texto, 3, 2);
    int segundo = 0;
    double fracao = 0;
    if (texto.size() >= 8 && texto[5] == ':') {
        segundo = Numero(texto, 6, 2);
        if (texto.size() > 9 && texto[8] == '.') {
            double peso = 0.1;
            for (qsizetype i = 9; i < texto.size() && texto[i] >= '0' && texto[i] <= '9'; ++i, peso /= 10)
                fracao += (texto[i] - '0') * peso;
        }
    } else if (texto.size() != 5) {
        return {};
    }
    if (hora < 0 || hora > 24 || minuto < 0 || minuto > 59 || segundo < 0 || segundo > 59) return {};
    return (hora * 3600.0 + minuto * 60.0 + segundo + fracao) / 86400.0;
}

std::optional<TDateTime> DataHoraIsoDe(QByteArrayView texto) {
    const auto data = DataIsoDe(texto);
    if (!data) return {};
    if (texto.size() == 10) return data;
    if (texto[10] != ' ' && texto[10] != 'T') return {};
    const auto hora = HoraDe(texto.sliced(11));
    if (!hora) return {};
    return *data + *hora;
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

TipoCampo TipoDaDeclaracao(QByteArrayView tipo) {
    const QByteArray nome = QByteArray(tipo.data(), tipo.size()).toUpper();
    if (nome.contains("BOOL")) return TipoCampo::Logico;
    if (nome.contains("DATETIME") || nome.contains("TIMESTAMP")) return TipoCampo::DataHora;
    if (nome.contains("DATE")) return TipoCampo::Data;
    if (nome.contains("TIME")) return TipoCampo::Hora;
    if (nome.contains("INT")) return TipoCampo::Inteiro;
    if (nome.contains("REAL") || nome.contains("FLOA") || nome.contains("DOUB") || nome.contains("NUMERIC") ||
        nome.contains("DECIMAL") || nome.contains("MONEY"))
        return TipoCampo::Real;
    return TipoCampo::Texto;
}
