#include "FeriadosNacionais.h"

#include <algorithm>

QDate DomingoDePascoa(int ano) {
    // The anonymous Gregorian computus (Meeus/Jones/Butcher).
    const int a = ano % 19;
    const int b = ano / 100;
    const int c = ano % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int mes = (h + l - 7 * m + 114) / 31;
    const int dia = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(ano, mes, dia);
}

std::vector<Feriado> FeriadosNacionais(int ano) {
    std::vector<Feriado> feriados{
        {QDate(ano, 1, 1), QStringLiteral("Confraternização Universal")},
        {QDate(ano, 4, 21), QStringLiteral("Tiradentes")},
        {QDate(ano, 5, 1), QStringLiteral("Dia do Trabalho")},
        {QDate(ano, 9, 7), QStringLiteral("Independência do Brasil")},
        {QDate(ano, 10, 12), QStringLiteral("Nossa Senhora Aparecida")},
        {QDate(ano, 11, 2), QStringLiteral("Finados")},
        {QDate(ano, 11, 15), QStringLiteral("Proclamação da República")},
        {QDate(ano, 12, 25), QStringLiteral("Natal")},
    };
    if (ano >= 2024) feriados.push_back({QDate(ano, 11, 20), QStringLiteral("Dia Nacional de Zumbi e da Consciência Negra")});
    const QDate pascoa = DomingoDePascoa(ano);
    feriados.push_back({pascoa.addDays(-47), QStringLiteral("Carnaval")});
    feriados.push_back({pascoa.addDays(-2), QStringLiteral("Sexta-feira Santa")});
    feriados.push_back({pascoa.addDays(60), QStringLiteral("Corpus Christi")});
    std::sort(feriados.begin(), feriados.end(), [](const Feriado& a, const Feriado& b) { return a.data < b.data; });
    return feriados;
}
