#pragma once

// The anchors of the journal rows vesk-admin writes (employer, employees, demo punches),
// as a station keeps those of its punches: in the anchor file of the user running it for
// the data folder (ArquivoDeAncoras), so that "verificar --ancora" covers them too.

#include "record/RegistroDiario.h"

#include <QList>

class TDatabase;

// Once the rows are committed. A file that cannot be written is told as a warning: the
// change itself is recorded.
void AncoraLinhas(const TDatabase& banco, const QList<RegistroDiario>& linhas);
