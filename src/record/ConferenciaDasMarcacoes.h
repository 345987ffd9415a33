#pragma once

// What vesk-admin verificar checks beside the numbering and the chain, which a row written
// with the right hash can still get wrong: each punch's day (DIA) is the day of its
// date-time, the recording times of each station never go back, and every punch of PONTOS
// from the journal's first punch on has its journal row.

#include <QStringList>

class Conexao;

// One line per fault, in Portuguese, naming the NSR, or the employee, day and slot;
// empty when there is none.
QStringList ConfereMarcacoes(Conexao& conexao);
