#pragma once

// The legal record of the demo data: an employer, the employees' CPFs (all but one), and
// the punches recorded through SalvaPonto, as a station records them, so that the
// journal and the AFD of the demo are real ones.

#include "data/DiaPonto.h"
#include "record/RegistroDiario.h"

#include <QList>
#include <vector>

class TDatabase;

// Inside the demo's transaction, after users and shifts exist. codigos: the employees, in
// the order their CPFs are given. Answers the journal rows written, as stored, to be
// anchored once the demo is committed.
QList<RegistroDiario> PreencheRegistroDemo(TDatabase& banco, const QList<int>& codigos, const std::vector<DiaPonto>& pontos);
