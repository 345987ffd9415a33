#pragma once

// The treatments of the punches as the treated day takes them.

#include "attendance/DiaTratado.h"

#include <QDate>

class Conexao;

// The treatments in force of one employee whose day lies in [inicio, fim] (an included
// mark's, a pre-marked break's start, a disregarded punch's, an absence's), each kind in
// the order recorded; a cancelled treatment and its cancellation are left out.
Tratamentos TratamentosDoPeriodo(Conexao& conexao, int codUsuario, const QDate& inicio, const QDate& fim);
