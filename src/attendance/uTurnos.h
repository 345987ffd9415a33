#pragma once

// Shift schedules (PONTOCONF) and holidays (FERIADOS), read once at start-up.

#include "data/PontoConf.h"

#include <QDate>
#include <QList>
#include <memory>
#include <vector>

class TDatabase;

// What the punch rules judge by: the schedules and the holidays as loaded.
struct Escala {
    // Indexed by shift number; entry 0 is the built-in default shift; an empty entry is null.
    std::vector<std::unique_ptr<TPontoConf>> turnos;
    QList<QDate> feriados;  // one per FERIADOS row, in the table's order
};

void CarregaTurnos(TDatabase& banco, Escala& escala);    // raises "Erro ao calcular total horas dos pontos\r\nErro: ..."
void CarregaFeriados(TDatabase& banco, Escala& escala);  // reports its own failure
bool EhFeriado(const Escala& escala, const QDate& data);
// The schedule at that number, or null when escala holds none there.
const TPontoConf* TurnoExistente(const Escala& escala, int turno);
