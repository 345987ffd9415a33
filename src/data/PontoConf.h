#pragma once

// A row of PONTOCONF: one shift's schedule. Weekday index w: 0 = Sunday .. 6 = Saturday.
// Times and durations are milliseconds from midnight; an empty column (NULL) is absent.

#include "data/DiaDoTurno.h"

class TPontoConf {
public:
    std::array<DiaDoTurno, 7> Dias;
    std::optional<qint64> ToleraAcima;
    std::optional<qint64> ToleraAbaixo;
    std::optional<bool> Feriados;
    int Turno = 0;

    // As the rules read the schedule: an empty time is 00:00, an empty flag false.
    qint64 Horario(int k, int w) const { return Dias[w].horas[k].value_or(0); }
    qint64 Total(int w) const { return Dias[w].total.value_or(0); }
    bool DiaUtil(int w) const { return Dias[w].util; }
    qint64 Acima() const { return ToleraAcima.value_or(0); }
    qint64 Abaixo() const { return ToleraAbaixo.value_or(0); }
    bool ComFeriados() const { return Feriados.value_or(false); }

    // DiasDoTurnoComercial(), holidays off.
    static TPontoConf Comercial(qint64 toleraAcima = 0, qint64 toleraAbaixo = 0);
};
