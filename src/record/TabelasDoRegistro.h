#pragma once

// The tables of the legal record: the journal DIARIO_PONTO, the employer (EMPREGADOR) and
// the employees' documents (EMPREGADOS).

#include <QStringList>

// Brings the station's own tables up to the current schema version (data/EsquemaEstacao)
// on the station's connection; remembered per connection, so later calls cost nothing.
// Raises ErroBanco.
void GaranteDiario();

// The columns of DIARIO_PONTO in table order.
const QStringList& NomesDoDiario();
