#pragma once

// Adding a whole shift schedule to PONTOCONF, and writing one over a shift saved.

#include "data/PontoConf.h"

class Conexao;

// In a transaction of its own, in the layout PONTOCONF has; answers the number the table
// gave it (1, 2, ... on a layout without TURNO too).
int AdicionaTurno(Conexao& conexao, const TPontoConf& turno);

// In a transaction of its own: the schedule over the row of turno.Turno, which keeps its
// number. Raises Erro when there is no such row.
void AlteraTurno(Conexao& conexao, const TPontoConf& turno);
