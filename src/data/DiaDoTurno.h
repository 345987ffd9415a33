#pragma once

// One weekday of a shift's schedule (a part of a PONTOCONF row). Times and durations are
// milliseconds from midnight; an empty column (NULL) is absent.

#include <QList>
#include <array>
#include <optional>

struct DiaDoTurno {
    bool util = true;
    std::array<std::optional<qint64>, 4> horas;  // HORA1..HORA4
    std::optional<qint64> total;

    // A working day punched at these times (entry/exit pairs: two or four times); the
    // total is the sum of the pairs. Raises Erro for another number of times.
    static DiaDoTurno Trabalho(const QList<qint64>& horas);
    static DiaDoTurno Folga();  // not a working day, total 00:00
};

// Weekday index w: 0 = Sunday .. 6 = Saturday. 08:00-12:00 and 14:00-18:00 Monday to
// Friday, 8 hours, the weekend off.
std::array<DiaDoTurno, 7> DiasDoTurnoComercial();
