#pragma once

// The legal record of the demo data: an employer, the employees' CPFs (all but one), and
// the punches recorded through SalvaPonto, as a station records them, so that the
// journal and the AFD of the demo are real ones.

#include "PontosDemo.h"

// Inside the demo's transaction, after users and shifts exist.
void PreencheRegistroDemo(const QList<FuncionarioDemo>& funcionarios, const QList<DiaPontos>& pontos);
