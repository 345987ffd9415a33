#pragma once

// The attendance rules compare and add times in whole milliseconds, so that a punch
// exactly on a limit is judged by the clock's reading and not by rounding noise.

#include "settings/uFormatos.h"

#include <QtGlobal>
#include <cmath>

inline qint64 Milissegundos(TDateTime valor) { return std::llround(valor * MSegPorDia); }
inline qint64 MilissegundosDoDia(TDateTime valor) { return Milissegundos(TimeOf(valor)); }
inline TDateTime DeMilissegundos(qint64 ms) { return ms / MSegPorDia; }
