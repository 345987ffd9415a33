#pragma once

// The station's legal record of every punch: an append-only journal (DIARIO_PONTO) in the
// shared database, numbered 1, 2, 3 ... without gaps (NSR) and chained by SHA-256, beside
// the employer (EMPREGADOR) and the employees' documents (EMPREGADOS). The database refuses
// to change or delete a journal row.

#include "record/RegistroDiario.h"

#include <QDateTime>
#include <functional>

class Conexao;

// Runs corpo as one transaction in which the journal may be appended to.
void TransacaoDoDiario(Conexao& conexao, const std::function<void()>& corpo);

// The journal row of a punch (employee, moment, slot 0..5) that SalvaPonto has just
// stored, in its transaction; the moment is kept to the second. A punch run again after a
// lost connection (repetida) may find its row already there, when the first run's commit
// went through and only its answer was lost: then nothing is added. A punch that waited
// off-line is flagged so. Answers the row, as added or as found.
RegistroDiario RegistraMarcacao(Conexao& conexao, int codUsuario, const QDateTime& momento, int marcacao, bool repetida = false,
                                bool offline = false);
