#pragma once

// The tables of the server system, as the administration tool creates and fills them:
// the current layout, or one of the older layouts that the station upgrades at start.
// Everything runs on DataBaseVESK ("BASEVESK" through the alias "VESK").

#include "data/TabelasVesk.h"

#include <QStringList>

// The layout of the tables in the open database, found by probing the columns that the
// older layouts lack. The four tables must exist.
LayoutVesk DetectaLayout();
// Which of PONTOS, PONTOCONF, USUARIOS and FERIADOS the open database holds.
QStringList TabelasExistentes();

// Creates PONTOS, PONTOCONF, USUARIOS and FERIADOS (all or none), with the indexes on
// PONTOS (COD_USUARIO, DATA) and (DATA, COD_USUARIO). Raises Erro when one exists.
void CriaTabelas(const LayoutVesk& layout = LayoutVesk::Atual());
