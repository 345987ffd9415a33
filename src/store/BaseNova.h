#pragma once

// A new embedded database for a data folder the user has named: the file with the
// current, empty tables of the server system, so that the station opens it clean.

#include <QString>

// Creates vesk.sqlite in pasta (which must exist and hold no database) with PONTOS,
// PONTOCONF, USUARIOS and FERIADOS in one transaction. Raises ErroBanco; on an error no
// file is left behind.
void CriaBaseNova(const QString& pasta);
