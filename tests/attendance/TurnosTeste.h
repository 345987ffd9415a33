#pragma once

// Schedules put straight into Turnos, for the rules that need no database.

#include "attendance/uPontos.h"

inline TDateTime HM(int hora, int minuto, int segundo = 0, int ms = 0) { return EncodeTime(hora, minuto, segundo, ms); }

// 08:00, 12:00, 14:00, 18:00 and eight hours every day, with the given tolerances.
inline TPontoConf TurnoComercial(TDateTime acima = 0, TDateTime abaixo = 0) {
    TPontoConf turno;
    const TDateTime horas[4] = {HM(8, 0), HM(12, 0), HM(14, 0), HM(18, 0)};
    for (int w = 0; w < 7; ++w) {
        for (int k = 0; k < 4; ++k) turno.Horarios[k * 7 + w] = horas[k];
        turno.Totais[w] = HM(8, 0);
        turno.DiasUteis[w] = true;
    }
    turno.ToleraAcima = acima;
    turno.ToleraAbaixo = abaixo;
    turno.Turno = 1;
    return turno;
}

// Turnos holding the default entry 0 and shift 1 as given.
inline void DefineTurno1(const TPontoConf& turno) {
    Turnos.clear();
    Turnos.push_back(std::make_unique<TPontoConf>(TurnoComercial()));
    Turnos.push_back(std::make_unique<TPontoConf>(turno));
}
