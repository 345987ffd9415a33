#pragma once

// Shift schedules (PONTOCONF) and holidays (FERIADOS), read once at start-up.

#include "data/PontoConf.h"

#include <QDate>
#include <QList>
#include <memory>
#include <vector>

// Held by the station's state (attendance/EstadoEstacao).
// Indexed by shift number; entry 0 is the built-in default shift; an empty entry is null.
extern std::vector<std::unique_ptr<TPontoConf>>& Turnos;
extern QList<QDate>& ListaFeriados;  // one per FERIADOS row, in the table's order

void CarregaTurnos();    // raises "Erro ao calcular total horas dos pontos\r\nErro: ..."
void CarregaFeriados();  // reports its own failure
bool EhFeriado(const QDate& data);
// The schedule at that number, or null when Turnos holds none there.
const TPontoConf* TurnoExistente(int turno);
