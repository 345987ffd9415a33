#pragma once

// The tables of the legal record: the journal DIARIO_PONTO, the employer (EMPREGADOR) and
// the employees' documents (EMPREGADOS).

#include <QStringList>

// The columns of DIARIO_PONTO in table order; the last, HASH_DIARIO, is the journal's own
// chain over all the others (record/CadeiaDoDiario).
const QStringList& NomesDoDiario();
