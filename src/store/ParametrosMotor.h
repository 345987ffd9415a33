#pragma once

// Bound values as the back ends receive them: dates "YYYY-MM-DD", times "HH:MM:SS",
// booleans "true"/"false", integers in decimal, text in UTF-8 (the forms the SQLite file
// stores and PostgreSQL reads whatever its DateStyle).

#include "store/Parametros.h"

#include <QByteArray>

QByteArray TextoDoParametro(const Parametro& parametro);  // of a non-NULL value
