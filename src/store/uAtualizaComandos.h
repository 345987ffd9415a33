#pragma once

// How the upgrade runs its statements: one step at a time, each an all-or-nothing schema
// transaction serialised among stations, with its probe inside it.

#include "store/uPellarDB.h"

#include <functional>

// Runs the change of one step when its probe fails. The probe is a plain read; when it
// fails, probe and change run again as one transaction that no other station's step can
// interleave with, so a station that waited for another finds the probe satisfied; a
// failure leaves the table as it was. Answers whether the change ran.
bool ExecutaPassoAtualizacao(TXQuery& consulta, const QString& sonda, const std::function<void()>& mudanca);

// Statements of a change, each run alone on the query after passing through AjustaSQL.
void ExecutaComando(TXQuery& consulta, const QString& sql);
void AbreComando(TXQuery& consulta, const QString& sql);

// Runs an upgrade routine and shows "Atualização Concluída!" once at its end when one of
// its steps set the flag, also when an error is leaving it.
void ExecutaComAvisoDeConclusao(const std::function<void(bool& concluida)>& rotina);

// Test seam: sees the text of every statement the upgrade sent to the engine, right
// after it ran or failed. Empty by default. Held by the station's state.
using ObservadorComandos = std::function<void(const QString& sql)>;
void DefineObservadorComandos(ObservadorComandos observador);
const ObservadorComandos& ObservadorComandosAtual();
