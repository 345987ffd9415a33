#pragma once

// The CLT's checks of a treated day, on plain values: the balance against the contractual
// schedule with the tolerance of art. 58 §1 (Súmula 366), the break of art. 71 and the
// rest between journeys of art. 66. Lengths in minutes.

#include "attendance/DiaTratado.h"
#include "attendance/HorarioContratual.h"
#include "attendance/PoliticaJornada.h"

struct SaldoDia {
    int trabalhado = 0;  // clock minutes of the periods of work
    int extra = 0;
    int falta = 0;
    bool variacoesIgnoradas = false;  // the start and end variations fell within the tolerance
};

// The day's balance: trabalho is the work of the journeys begun on data (in time order);
// without a schedule every minute is extra. The variations of the first entry and the
// last exit against the schedule are ignored while each is within toleranciaPorMarcacao
// and both within toleranciaDiaria; past that, all of them count.
SaldoDia CalculaSaldo(const QList<Periodo>& trabalho, const QDate& data, const HorarioContratual* horario,
                      const PoliticaJornada& politica);

struct IntervaloApurado {
    int exigido = 0;    // what the work asks for
    int concedido = 0;  // the longest break taken (a split break does not add up)
    int suprimido = 0;  // what the longest break lacks
    int excedente = 0;  // the break past its maximum, when the policy does not allow it
};

IntervaloApurado ConfereIntervalo(const Jornada& jornada, const PoliticaJornada& politica);

struct DescansoApurado {
    int descanso = 0;  // from the end of one journey to the start of the next
    int exigido = 0;
    int faltante = 0;
};

// The rest between two journeys; comRepousoSemanal when the weekly rest falls between them.
DescansoApurado ConfereDescanso(const Jornada& anterior, const Jornada& seguinte, bool comRepousoSemanal,
                                const PoliticaJornada& politica);
