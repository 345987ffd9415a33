#pragma once

// Art. 73 of the CLT: work in the night period (22:00 to 05:00 by default) counts with the
// reduced hour of 52 min 30 s, each clock minute as 8/7 of a minute; a journey held at
// night that goes past the period's end keeps the night premium on the extension (Súmula
// 60 II). The counted time is kept exact, in sevenths of a minute, and rounded only when
// shown.

#include "attendance/DiaTratado.h"
#include "attendance/PoliticaJornada.h"

struct TempoNoturno {
    int diurno = 0;       // clock minutes outside the night period and its extension
    int noturno = 0;      // clock minutes in the night period
    int prorrogacao = 0;  // clock minutes of the extension past the period's end
    qint64 contadoSetimos = 0;  // noturno and prorrogacao as counted, in sevenths of a minute

    TempoNoturno& operator+=(const TempoNoturno& outro) {
        diurno += outro.diurno;
        noturno += outro.noturno;
        prorrogacao += outro.prorrogacao;
        contadoSetimos += outro.contadoSetimos;
        return *this;
    }

    // The counted minutes, rounded to the nearest minute (half up).
    int Contado() const { return static_cast<int>((contadoSetimos * 2 + 7) / 14); }
};

// The night time of one journey's periods of work.
TempoNoturno CalculaNoturno(const QList<Periodo>& trabalho, const PoliticaJornada& politica);
