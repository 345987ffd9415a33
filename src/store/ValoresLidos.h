#pragma once

// Values as the back ends hand them over in text (ISO dates, HH:MM:SS times), turned into
// the TDateTime the station works with, and the kind of a column from its declared type.

#include "settings/uFormatos.h"
#include "store/Consulta.h"

#include <QByteArrayView>
#include <optional>

std::optional<TDateTime> DataIsoDe(QByteArrayView texto);      // "YYYY-MM-DD"
std::optional<TDateTime> HoraDe(QByteArrayView texto);         // "H[H]:MM[:SS[.fff]]"
std::optional<TDateTime> DataHoraIsoDe(QByteArrayView texto);  // "YYYY-MM-DD[ T]HH:MM:SS", or a date
std::optional<bool> LogicoDe(QByteArrayView texto);            // true/false, t/f, 1/0, yes/no

// Kind of a column declared as tipo (SQLite names: DATE, TIME, BOOLEAN, SMALLINT ...).
TipoCampo TipoDaDeclaracao(QByteArrayView tipo);
