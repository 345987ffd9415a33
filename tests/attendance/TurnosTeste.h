#pragma once

// Schedules built in memory, for the rules that need no database.

#include "attendance/uPontos.h"

// A time of day in milliseconds from midnight.
inline qint64 HM(int hora, int minuto, int segundo = 0, int ms = 0) {
    return ((hora * 60 + minuto) * 60 + segundo) * qint64{1000} + ms;
}

// 08:00, 12:00, 14:00, 18:00 and eight hours every day, with the given tolerances.
inline TPontoConf TurnoComercial(qint64 acima = 0, qint64 abaixo = 0) {
    TPontoConf turno;
    for (DiaDoTurno& dia : turno.Dias) dia = DiaDoTurno::Trabalho({HM(8, 0), HM(12, 0), HM(14, 0), HM(18, 0)});
    turno.ToleraAcima = acima;
    turno.ToleraAbaixo = abaixo;
    turno.Turno = 1;
    return turno;
}

// Schedules holding the default entry 0 and shift 1 as given.
inline Escala ComTurno1(const TPontoConf& turno) {
    Escala escala;
    escala.turnos.push_back(std::make_unique<TPontoConf>(TurnoComercial()));
    escala.turnos.push_back(std::make_unique<TPontoConf>(turno));
    return escala;
}
