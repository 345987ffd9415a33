#pragma once

// The value of a TIME column: milliseconds from midnight, 0 .. 86,400,000. A TIME column
// holds a time of day or a duration shorter than a day; 24:00:00 is a valid stored value.

#include <QMetaType>
#include <QTime>
#include <QtGlobal>

struct HoraDoDia {
    qint64 ms = 0;

    static HoraDoDia De(const QTime& hora) { return {hora.msecsSinceStartOfDay()}; }
    bool operator==(const HoraDoDia&) const = default;
};
Q_DECLARE_METATYPE(HoraDoDia)
