#pragma once

// Times of day in whole seconds, for the sums of shifts and punches.

#include "settings/uFormatos.h"

#include <cmath>

inline int Segundos(TDateTime hora) { return static_cast<int>(std::llround(TimeOf(hora) * 86400.0) % 86400); }
inline TDateTime HoraDe(int segundos) { return segundos / 86400.0; }

// From inicio to fim, past midnight when fim is earlier (22:00 to 06:00 is 8 hours).
inline int SegundosEntre(int fim, int inicio) { return fim >= inicio ? fim - inicio : 86400 - (inicio - fim); }
