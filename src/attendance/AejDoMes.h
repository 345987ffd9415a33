#pragma once

// The treated month as the contents of its AEJ: the employer, the REP (this program), one
// employment per employee, the schedules of the period's working days, every treated mark
// of the journeys begun in the period and the treatment's absences.

#include "attendance/ApuracaoDoMes.h"
#include "record/DadosAej.h"

// versao "001" or "002" (checked by the writer); geracao, the moment the file is made.
DadosAej AejDoMes(const MesApurado& mes, const QString& versao, const QDateTime& geracao);
