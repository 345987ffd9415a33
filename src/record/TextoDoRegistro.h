#pragma once

// Texts of the record's tables, to be bound: as typed, but for control characters, which
// become blanks.

#include "store/Parametros.h"

// The text as the table keeps it.
QString TextoGravado(const QString& texto);
Parametro TextoDoRegistro(const QString& texto);
Parametro TextoOuNuloDoRegistro(const QString& texto);  // NULL for the empty text
