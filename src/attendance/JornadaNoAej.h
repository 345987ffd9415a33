#pragma once

// The treated journeys and absences of one employee as the AEJ's records 05 and 07.

#include "attendance/DiaTratado.h"
#include "attendance/HorarioContratual.h"
#include "record/DadosAej.h"

#include <QMap>

// Every mark of the journeys, the disregarded ones too, with the code of the schedule of
// the day each journey began (none on a day off).
QList<MarcacaoAej> MarcacoesAej(const QList<Jornada>& jornadas, int vinculo, int rep,
                                const QMap<QDate, HorarioContratual>& horarios);

QList<AusenciaAej> AusenciasAej(const QList<AusenciaTratada>& ausencias, int vinculo);
