#pragma once

// Times of day and durations in whole milliseconds, so that a punch exactly on a limit is
// judged by the clock's reading and not by rounding noise.

#include <QtGlobal>

constexpr qint64 MsPorDia = 86400000;

// The time of day of a stored time: a whole day (24:00:00) is midnight.
constexpr qint64 MsDoDia(qint64 ms) { return (ms % MsPorDia + MsPorDia) % MsPorDia; }
