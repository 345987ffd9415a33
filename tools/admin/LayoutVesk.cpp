#include "LayoutVesk.h"

#include "data/EsquemaVesk.h"
#include "settings/Erro.h"
#include "store/Banco.h"

QStringList TabelasExistentes() { return TabelasExistentes(DataBaseVESK().conexao()); }

LayoutVesk DetectaLayout() { return DetectaLayout(DataBaseVESK().conexao()); }

void CriaTabelas(const LayoutVesk& layout) { CriaTabelasVesk(DataBaseVESK().conexao(), layout); }
