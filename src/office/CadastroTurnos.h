#pragma once

// The shifts of PONTOCONF as the office shows, adds and changes them: the schedules the
// station loads (its built-in default shift 0 among them), a week typed in the grid
// checked before it is written, and a shift written through vesk-admin's transaction with
// a row of the change log. Raise Erro in the words the box shows, and then change nothing.

#include "attendance/ConfereTurno.h"

#include <QString>
#include <array>
#include <vector>

class TDatabase;

// One weekday as the grid holds it: the times as typed (empty: none) in the order entry,
// break out, break in, exit; a day of one pair fills only the entry and the exit.
struct LinhaDoTurno {
    bool util = true;
    std::array<QString, 4> horas;
    bool operator==(const LinhaDoTurno&) const = default;
};

struct FichaTurno {
    std::array<LinhaDoTurno, 7> dias;  // weekday index w: 0 = Sunday
    QString toleraAcima;
    QString toleraAbaixo;
    bool feriados = true;
    bool operator==(const FichaTurno&) const = default;
};

// The grid's line of a stored day, and back; a line that has not two or four times, in
// the places above, or whose times are out of order, is refused.
LinhaDoTurno LinhaDoDia(const DiaDoTurno& dia);
DiaDoTurno DiaDaLinha(const LinhaDoTurno& linha, int w);
FichaTurno FichaDoTurno(const TPontoConf& turno);

// The schedule the grid describes, checked by ConfereTurno.
TPontoConf TurnoDaFicha(const FichaTurno& ficha);

// The shifts as the station loads them, by number: the entry 0, the station's default.
std::vector<TPontoConf> TurnosDaEstacao(TDatabase& banco);

// Checks the schedule and adds it with the next number; answers the number.
int AdicionaTurnoDaGestao(TDatabase& banco, const TPontoConf& turno, int responsavel);
// Checks the schedule and writes it over the saved shift turno.Turno, which keeps its
// number; a shift removed meanwhile is refused.
void AlteraTurnoDaGestao(TDatabase& banco, const TPontoConf& turno, int responsavel);
