#pragma once

// The tables of the legal record: the journal DIARIO_PONTO, the employer (EMPREGADOR) and
// the employees' documents (EMPREGADOS).

#include <QStringList>

// The columns of DIARIO_PONTO in table order.
const QStringList& NomesDoDiario();
