#pragma once

// The checks a shift's schedule passes before it is written, wherever it is typed (the
// office's grid, vesk-admin turno adicionar and editar): the station judges punches by
// it, and a schedule out of order or with a tolerance wider than a gap judges them wrong.
// Raise Erro in the words the box shows.

#include "data/PontoConf.h"

#include <QString>

// "Segunda" .. of the weekday index w (0 = Sunday), as the station names the days.
QString NomeDoDia(int w);
QString HoraDoTurno(qint64 ms);  // "08:00"
QList<qint64> HorasDoDia(const DiaDoTurno& dia);  // the times there are, in the order they are punched

// A working day: two or four times, each after the one before it (only one crossing of
// midnight, the day under 24 hours).
void ConfereHorasDoDia(const DiaDoTurno& dia, int w);

// Each working day as above, each tolerance no larger than the shortest gap between two
// times of a working day, at least one working day.
void ConfereTurno(const TPontoConf& turno);
