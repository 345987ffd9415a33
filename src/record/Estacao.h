#pragma once

#include <QString>

// The station's name in the journal: the registry value "Estacao", or the host name.
QString NomeDaEstacao();
