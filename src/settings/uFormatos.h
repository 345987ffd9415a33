#pragma once

// Dates and times as the station keeps them (TDateTime: days since 30 December 1899,
// the time of day being the fraction) and their Brazilian text forms.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

using TDateTime = double;

constexpr double MSegPorDia = 86400000.0;

// Raise Erro for a date or time that does not exist.
TDateTime EncodeDate(int ano, int mes, int dia);
TDateTime EncodeTime(int hora, int minuto, int segundo, int milissegundo = 0);
void DecodeDate(TDateTime valor, int& ano, int& mes, int& dia);
void DecodeTime(TDateTime valor, int& hora, int& minuto, int& segundo, int& milissegundo);

TDateTime DateOf(TDateTime valor);  // midnight of the day
TDateTime TimeOf(TDateTime valor);  // time of day only

int DayOfWeek(TDateTime valor);  // 1 = Sunday .. 7 = Saturday

QDate ParaQDate(TDateTime valor);
QTime ParaQTime(TDateTime valor);
QDateTime ParaQDateTime(TDateTime valor);
TDateTime DeQDate(const QDate& data);
TDateTime DeQTime(const QTime& hora);
TDateTime DeQDateTime(const QDateTime& momento);

// Short date "dd/MM/yyyy" and long time "HH:mm:ss" of the Brazilian locale.
QString DateToStr(TDateTime valor);
QString TimeToStr(TDateTime valor);
// The same for the station's own values: a date, and a time of day in milliseconds from
// midnight (a whole day wraps to midnight).
QString DateToStr(const QDate& data);
QString TimeToStr(qint64 ms);
int DayOfWeek(const QDate& data);  // 1 = Sunday .. 7 = Saturday
QString DateTimeToStr(TDateTime valor);  // "dd/MM/yyyy HH:mm:ss", time left out at midnight
// Raise Erro with "'texto' não é uma data válida" / "... hora válida" for bad text.
TDateTime StrToDate(const QString& texto);
TDateTime StrToTime(const QString& texto);
bool TryStrToDate(const QString& texto, TDateTime& valor);
bool TryStrToTime(const QString& texto, TDateTime& valor);

// A whole number, blanks around it ignored; raises Erro "'texto' não é um valor inteiro válido".
int StrToInt(const QString& texto);

// Fixed-point number with a decimal comma, as printf("%<largura>.<casas>f").
QString FormataDecimal(double valor, int casas, int largura = 0);
