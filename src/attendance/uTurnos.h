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

// Raises "Erro ao acessar o banco de dados...." for a database that is not open and
// "Erro ao calcular total horas dos pontos\r\nErro: ..." for one it cannot read.
void CarregaTurnos(TDatabase& banco, Escala& escala);
// Raises "Erro ao carregar feriados.\r\nErro: ..."; the holidays read before the failure stay.
void CarregaFeriados(TDatabase& banco, Escala& escala);
bool EhFeriado(const Escala& escala, const QDate& data);
// The schedule at that number, or null when escala holds none there.
const TPontoConf* TurnoExistente(const Escala& escala, int turno);
