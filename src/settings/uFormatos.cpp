#include "uFormatos.h"

#include "Erro.h"
#include "Milissegundos.h"
#include "Relogio.h"

#include <algorithm>
#include <cmath>

namespace {

// 30 December 1899 as a Julian day: a constant, so dates encoded while other globals are
// being initialised are right too.
constexpr QDate DataBase = QDate::fromJulianDay(2415019);

// Dates from 01/01/0001 to 31/12/9999; anything beyond (or not a number) is held at the
// nearer end so that the millisecond count below cannot overflow.
constexpr double MenorData = -693593.0;
constexpr double MaiorData = 2958466.0;

// Whole milliseconds since the base date, rounded as the platform rounds.
qint64 MilissegundosDe(TDateTime valor) {
    if (std::isnan(valor)) valor = 0;
    return std::llround(std::clamp(valor, MenorData, MaiorData) * MSegPorDia);
}

// A part of a typed date or time: ASCII digits only, no sign.
bool LeNumero(const QString& parte, int& numero) {
    const QString digitos = parte.trimmed();
    if (digitos.isEmpty() || digitos.size() > 4) return false;
    for (QChar c : digitos)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    numero = digitos.toInt();
    return true;
}

// A year typed with one or two digits falls in the hundred years that start fifty years
// before the current one.
int AnoCompleto(int anoCurto) {
    const int inicioDaJanela = Date().year() - 50;
    const int ano = inicioDaJanela / 100 * 100 + anoCurto;
    return ano < inicioDaJanela ? ano + 100 : ano;
}

qint64 DiasDe(TDateTime valor) {
    const qint64 ms = MilissegundosDe(valor);
    return ms >= 0 ? ms / MsPorDia : -((-ms + MsPorDia - 1) / MsPorDia);
}

int MsDoDia(TDateTime valor) {
    const qint64 ms = MilissegundosDe(valor);
    return static_cast<int>(ms - DiasDe(valor) * MsPorDia);
}

}  // namespace

TDateTime EncodeDate(int ano, int mes, int dia) {
    const QDate data(ano, mes, dia);
    if (!data.isValid())
        throw Erro(QStringLiteral("Data inválida: %1/%2/%3").arg(dia).arg(mes).arg(ano));
    return static_cast<double>(DataBase.daysTo(data));
}

TDateTime EncodeTime(int hora, int minuto, int segundo, int milissegundo) {
    if (hora < 0 || hora > 23 || minuto < 0 || minuto > 59 || segundo < 0 || segundo > 59 ||
        milissegundo < 0 || milissegundo > 999)
        throw Erro(QStringLiteral("Hora inválida: %1:%2:%3").arg(hora).arg(minuto).arg(segundo));
    return (((hora * 60 + minuto) * 60 + segundo) * 1000.0 + milissegundo) / MSegPorDia;
}

QDate ParaQDate(TDateTime valor) { return DataBase.addDays(DiasDe(valor)); }

QTime ParaQTime(TDateTime valor) { return QTime(0, 0).addMSecs(MsDoDia(valor)); }

QDateTime ParaQDateTime(TDateTime valor) { return QDateTime(ParaQDate(valor), ParaQTime(valor)); }

TDateTime DeQDate(const QDate& data) { return static_cast<double>(DataBase.daysTo(data)); }

TDateTime DeQTime(const QTime& hora) { return QTime(0, 0).msecsTo(hora) / MSegPorDia; }

TDateTime DeQDateTime(const QDateTime& momento) {
    return DeQDate(momento.date()) + DeQTime(momento.time());
}

void DecodeDate(TDateTime valor, int& ano, int& mes, int& dia) {
    ParaQDate(valor).getDate(&ano, &mes, &dia);
}

void DecodeTime(TDateTime valor, int& hora, int& minuto, int& segundo, int& milissegundo) {
    int ms = MsDoDia(valor);
    milissegundo = ms % 1000;
    ms /= 1000;
    segundo = ms % 60;
    ms /= 60;
    minuto = ms % 60;
    hora = ms / 60;
}

TDateTime DateOf(TDateTime valor) { return static_cast<double>(DiasDe(valor)); }

TDateTime TimeOf(TDateTime valor) { return MsDoDia(valor) / MSegPorDia; }

int DayOfWeek(TDateTime valor) { return ParaQDate(valor).dayOfWeek() % 7 + 1; }

QString DateToStr(TDateTime valor) { return ParaQDate(valor).toString(QStringLiteral("dd/MM/yyyy")); }

QString TimeToStr(TDateTime valor) { return ParaQTime(valor).toString(QStringLiteral("HH:mm:ss")); }

QString DateToStr(const QDate& data) { return data.toString(QStringLiteral("dd/MM/yyyy")); }

QString TimeToStr(qint64 ms) {
    return QTime(0, 0).addMSecs(static_cast<int>(MsDoDia(ms))).toString(QStringLiteral("HH:mm:ss"));
}

int DayOfWeek(const QDate& data) { return data.dayOfWeek() % 7 + 1; }

QString DateTimeToStr(TDateTime valor) {
    return MsDoDia(valor) == 0 ? DateToStr(valor) : DateToStr(valor) + QLatin1Char(' ') + TimeToStr(valor);
}

bool TryStrToDate(const QString& texto, TDateTime& valor) {
    const QStringList partes = texto.trimmed().split(QLatin1Char('/'));
    if (partes.size() < 2 || partes.size() > 3) return false;
    int dia = 0, mes = 0, ano = Date().year();
    if (!LeNumero(partes[0], dia) || !LeNumero(partes[1], mes)) return false;
    if (partes.size() == 3) {
        if (!LeNumero(partes[2], ano)) return false;
        if (partes[2].trimmed().size() <= 2) ano = AnoCompleto(ano);
    }
    const QDate data(ano, mes, dia);
    if (!data.isValid()) return false;
    valor = DeQDate(data);
    return true;
}

bool TryStrToTime(const QString& texto, TDateTime& valor) {
    const QStringList partes = texto.trimmed().split(QLatin1Char(':'));
    if (partes.size() < 2 || partes.size() > 3) return false;
    int numeros[3] = {0, 0, 0};
    for (int i = 0; i < partes.size(); ++i)
        if (!LeNumero(partes[i], numeros[i])) return false;
    if (numeros[0] < 0 || numeros[0] > 23 || numeros[1] < 0 || numeros[1] > 59 || numeros[2] < 0 ||
        numeros[2] > 59)
        return false;
    valor = EncodeTime(numeros[0], numeros[1], numeros[2]);
    return true;
}

TDateTime StrToDate(const QString& texto) {
    TDateTime valor = 0;
    if (!TryStrToDate(texto, valor))
        throw Erro(QStringLiteral("'%1' não é uma data válida").arg(texto));
    return valor;
}

TDateTime StrToTime(const QString& texto) {
    TDateTime valor = 0;
    if (!TryStrToTime(texto, valor))
        throw Erro(QStringLiteral("'%1' não é uma hora válida").arg(texto));
    return valor;
}

int StrToInt(const QString& texto) {
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    if (!ok) throw Erro(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
    return valor;
}

QString FormataDecimal(double valor, int casas, int largura) {
    QString texto = QString::asprintf("%*.*f", largura, casas, valor);
    return texto.replace(QLatin1Char('.'), QLatin1Char(','));
}
