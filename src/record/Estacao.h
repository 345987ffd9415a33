#pragma once

#include <QString>

// The station's name in the journal: the text value "Estacao" of the settings file, or the
// host name. Each program brings the registry file of earlier releases in at its start.
QString NomeDaEstacao();
