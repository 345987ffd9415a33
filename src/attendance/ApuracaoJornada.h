#pragma once

// The treated days of one employee over a period and the month's totals: the journeys,
// the balance against the contractual schedule, the night time, the break and the rest
// between journeys, the absences and hour-bank movements of the treatment.

#include "attendance/HoraNoturna.h"
#include "attendance/RegrasJornada.h"

#include <QMap>

struct DiaApurado {
    QDate data;
    const HorarioContratual* horario = nullptr;  // none on a day off
    QList<Jornada> jornadas;                     // the journeys begun on this day
    QList<AusenciaTratada> ausencias;
    SaldoDia saldo;
    TempoNoturno noturno;
    int intervaloSuprimido = 0;
    int intervaloExcedente = 0;
    int descansoFaltante = 0;  // the rest before this day's journeys lacks this much
    bool semSaida = false;     // a journey of the day ends with an entry without exit
};

struct TotaisPeriodo {
    int trabalhado = 0, extra = 0, falta = 0;
    TempoNoturno noturno;
    int intervaloSuprimido = 0, intervaloExcedente = 0, descansoFaltante = 0;
    int bancoCredito = 0, bancoCompensacao = 0;
    int faltas = 0;  // days of unjustified absence
};

struct ApuracaoPeriodo {
    QList<DiaApurado> dias;  // every day of the period
    TotaisPeriodo totais;
};

// The days from inicio to fim. Marks before inicio may be given: their journeys count only
// for the rest before the period's first journey. horarios holds the schedule of each
// working day (and must outlive the answer); a working day without marks is missing time
// unless the treatment calls it a weekly rest or a holiday compensation; an hour-bank
// compensation covers missing time up to its minutes.
ApuracaoPeriodo ApuraPeriodo(const QDate& inicio, const QDate& fim, const QList<MarcacaoFeita>& feitas,
                             const Tratamentos& tratamentos, const QMap<QDate, HorarioContratual>& horarios,
                             const PoliticaJornada& politica);
