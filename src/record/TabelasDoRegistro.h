#pragma once

// The tables of the legal record: the journal DIARIO_PONTO, the employer (EMPREGADOR) and
// the employees' documents (EMPREGADOS).

#include <QStringList>

// Creates the three tables, the journal's index and its guards when missing, in one
// transaction serialised against the other stations; remembered per data folder, so
// later calls cost nothing. Raises ErroBanco.
void GaranteDiario();

// The columns of DIARIO_PONTO in table order.
const QStringList& NomesDoDiario();
