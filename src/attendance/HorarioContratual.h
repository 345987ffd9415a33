#pragma once

// The contractual schedule of a day: its periods of work, entry and exit, in order. An
// exit not after its entry, or an entry before the previous exit, is on the next day.

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

struct HorarioContratual {
    QString codigo;
    QList<QPair<QTime, QTime>> periodos;

    // The minutes of work the schedule asks for.
    int Duracao() const;
    // The scheduled start and end of the journey begun on data, in the time zone of
    // referencia (a moment of the day's marks).
    QPair<QDateTime, QDateTime> Extremos(const QDate& data, const QDateTime& referencia) const;
};
