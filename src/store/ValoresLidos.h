#pragma once

// Values as the back ends hand them over in text (ISO dates, HH:MM:SS times), in the
// types the station works with, and the kind of a column from its declared type.

#include "store/HoraDoDia.h"
#include "store/Parametros.h"

#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <optional>

std::optional<QDate> DataIsoDe(QByteArrayView texto);           // "YYYY-MM-DD"
std::optional<HoraDoDia> HoraDe(QByteArrayView texto);          // "H[H]:MM[:SS[.fff]]"
std::optional<QDateTime> DataHoraIsoDe(QByteArrayView texto);   // "YYYY-MM-DD[ T]HH:MM:SS", or a date
std::optional<bool> LogicoDe(QByteArrayView texto);             // true/false, t/f, 1/0, yes/no

// Raises ErroBanco: the value of the column campo does not read as oque ("uma data").
[[noreturn]] void RecusaValor(const QString& valor, const QString& campo, const QString& oque);

// The value of a date, time, date-time or boolean column as the station holds it (QDate,
// HoraDoDia, QDateTime, bool); invalid when the text does not read as that kind.
QVariant ValorDoTexto(QByteArrayView texto, TipoCampo tipo);

// A number stored in a date, time or date-time column by another program: days since
// 30 December 1899, the time of day being the fraction.
QVariant ValorDoNumero(double dias, TipoCampo tipo);

// Kind of a column declared as tipo (SQLite names: DATE, TIME, BOOLEAN, SMALLINT ...).
TipoCampo TipoDaDeclaracao(QByteArrayView tipo);
