#pragma once

// What an employer's treatment of the day follows, with the CLT's values as defaults. All
// lengths are in minutes.

#include <QTime>

struct PoliticaJornada {
    // An exit followed by a mark more than this later ends its journey. Six hours is longer
    // than any break art. 71 allows (two hours, or a longer one agreed in writing, as in
    // split shifts of 4 h) and shorter than the 11 h rest of art. 66, so that a short rest
    // still shows as two journeys with its shortfall instead of one long journey. A journey
    // that crosses midnight is one journey, of the day it began.
    int novaJornadaApos = 6 * 60;
    // An entry's exit is the next mark up to this later: a 12 h shift without break marks
    // stays one period. Farther, the entry is left without exit (a forgotten exit) and the
    // mark begins a new journey.
    int saidaAte = 16 * 60;

    // Art. 58 §1 and Súmula 366: variations of the journey's start and end against the
    // schedule up to this much each, and this much together, are neither overtime nor
    // missing time; past either limit every variation counts in full.
    int toleranciaPorMarcacao = 5;
    int toleranciaDiaria = 10;

    // Art. 73: the night period, counted with the reduced hour (52 min 30 s).
    QTime inicioNoturno{22, 0};
    QTime fimNoturno{5, 0};
    // Súmula 60 II: a journey held at night that goes past the period's end keeps the
    // night premium on the extension; whether the extension is also counted with the
    // reduced hour is the employer's choice (most courts say it is).
    bool horaReduzidaNaProrrogacao = true;

    // Art. 71: the break beyond 6 h of work (at least 1 h, at most 2 h unless agreed) and
    // beyond 4 h (15 min).
    int trabalhoComIntervaloLongo = 6 * 60;
    int intervaloLongo = 60;
    int intervaloMaximo = 2 * 60;
    bool permiteIntervaloMaior = false;
    int trabalhoComIntervaloCurto = 4 * 60;
    int intervaloCurto = 15;

    // Art. 66: the rest between journeys; across the weekly rest, its 24 h plus the 11 h
    // (Súmula 110).
    int descansoEntreJornadas = 11 * 60;
    int descansoComRepousoSemanal = 35 * 60;
};
