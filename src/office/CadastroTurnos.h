#pragma once

// The shifts of PONTOCONF as the office shows and adds them: the schedules the station
// loads (its built-in default shift 0 among them), a week typed in the grid checked
// before it is written, and a new shift written through vesk-admin's transaction with a
// row of the change log. Raise Erro in the words the box shows, and then change nothing.

#include "data/PontoConf.h"

#include <QString>
#include <array>
#include <vector>

class TDatabase;

// One weekday as the grid holds it: the times as typed (empty: none) in the order entry,
// break out, break in, exit; a day of one pair fills only the entry and the exit.
struct LinhaDoTurno {
    bool util = true;
    std::array<QString, 4> horas;
};

struct FichaTurno {
    std::array<LinhaDoTurno, 7> dias;  // weekday index w: 0 = Sunday
    QString toleraAcima;
    QString toleraAbaixo;
    bool feriados = true;
};

// "Segunda" .. of the weekday index w, as the station names the days.
QString NomeDoDia(int w);
QString HoraDoTurno(qint64 ms);  // "08:00"

// The grid's line of a stored day, and back; a line that has not two or four times, in
// the places above, or whose times are out of order, is refused.
LinhaDoTurno LinhaDoDia(const DiaDoTurno& dia);
DiaDoTurno DiaDaLinha(const LinhaDoTurno& linha, int w);
FichaTurno FichaDoTurno(const TPontoConf& turno);

// The schedule the grid describes, checked: each time after the one before it (only
// one crossing of midnight, the day under 24 hours), each tolerance no larger than the
// shortest gap between two times of a working day, at least one working day.
TPontoConf TurnoDaFicha(const FichaTurno& ficha);
void ConfereTurno(const TPontoConf& turno);

// The shifts as the station loads them, by number: the entry 0, the station's default.
std::vector<TPontoConf> TurnosDaEstacao(TDatabase& banco);

// Checks the schedule and adds it with the next number; answers the number.
int AdicionaTurnoDaGestao(TDatabase& banco, const TPontoConf& turno, int responsavel);
