#pragma once

// The recording of a treatment with its rules: nothing that the marks as made, or the
// treatments in force, contradict.

#include "record/Tratamento.h"

class Conexao;

// Checks the treatment and appends it, the checks and the append in one transaction
// serialised against every other office and vesk-admin, so that two treating the same
// day cannot both pass the checks. Refused, with Erro in the words the user will read: a
// reason or a responsible empty, longer than the table keeps (150, 64), on more than one
// line, with a control character, a "|" or a mark that turns the text's direction; an
// unknown employee; an inclusion in a minute in which the employee already has a mark; a
// disregard of an NSR that is no punch of the journal, or is disregarded already; a
// pre-marked break whose end is not after its start; an absence (one that carries no
// minutes) on a day with marks of the employee, an hour-bank entry without minutes; the
// cancellation of an unknown treatment, of a cancellation, or of one cancelled already.
// Fills in id, gravacao and, for a disregard and a cancellation, the employee and day of
// what it points at; the reason and the responsible as stored. The station's tables at
// the current version (GaranteEsquemaEstacao).
void RegistraTratamento(Conexao& conexao, Tratamento& tratamento);
