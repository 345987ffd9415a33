#pragma once

// Adding a whole shift schedule to PONTOCONF.

#include "data/PontoConf.h"

class Conexao;

// In a transaction of its own, in the layout PONTOCONF has; answers the number the table
// gave it (1, 2, ... on a layout without TURNO too).
int AdicionaTurno(Conexao& conexao, const TPontoConf& turno);
