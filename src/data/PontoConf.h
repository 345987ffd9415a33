#pragma once

// A row of PONTOCONF: one shift's schedule. Weekday index w: 0 = Sunday .. 6 = Saturday.
// Times and durations are milliseconds from midnight; an empty column (NULL) is absent.

#include <QList>
#include <array>
#include <optional>

struct DiaDoTurno {
    bool util = true;
    std::array<std::optional<qint64>, 4> horas;  // HORA1..HORA4
    std::optional<qint64> total;

    // A working day punched at these times (entry/exit pairs: two or four times); the
    // total is the sum of the pairs. Raises Erro for another number of times.
    static DiaDoTurno Trabalho(const QList<qint64>& horas);
    static DiaDoTurno Folga();  // not a working day, total 00:00
};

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

    // 08:00-12:00 and 14:00-18:00 Monday to Friday, 8 hours, the weekend off, holidays off.
    static TPontoConf Comercial(qint64 toleraAcima = 0, qint64 toleraAbaixo = 0);
};
