#pragma once

// Start-up of the data: the printer and back-end checks, the data folder and the open of
// the station's database on it.

#include "settings/uUtil.h"

#include <QString>
#include <functional>

class TDatabase;
class TPontoOpcoes;

// The folder picker used when the data folder is missing: true with the chosen folder
// in pasta, false when cancelled. The window layer gives SelecionaPasta; tests script it.
using SeletorPasta = std::function<bool(QString& pasta)>;

// What the start-up asks of the desktop.
struct AmbienteInicio {
    SeletorPasta seletorPasta;     // none: the missing folder stays as it is
    ListaImpressoras impressoras;  // none: no printer is known
};

// Answers whether the start-up may go on; false means the program must end (exit code 0).
// The folder picked for a missing one goes into opcoes.BaseDados.
bool IniciaBaseDados(TPontoOpcoes& opcoes, TDatabase& banco, const AmbienteInicio& ambiente);
