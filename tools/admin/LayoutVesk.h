#pragma once

// The tables of the server system, as the administration tool creates and fills them:
// the current layout, or one of the older layouts that the station upgrades at start.
// Everything runs on DataBaseVESK (the alias "VESK").

#include "data/TabelasVesk.h"

#include <QStringList>

// DetectaLayout, TabelasExistentes and CriaTabelasVesk of the schema module
// (data/EsquemaVesk.h) on DataBaseVESK's connection.
LayoutVesk DetectaLayout();
QStringList TabelasExistentes();
void CriaTabelas(const LayoutVesk& layout = LayoutVesk::Atual());
