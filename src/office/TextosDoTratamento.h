#pragma once

// The office's words for the treatments of the punches: what one does, and who records
// them from the office.

#include "record/Tratamento.h"

class Conexao;

// What the treatment does, as a list's cell starts it: "Inclusão de saída às 12:00".
QString DescricaoNaGestao(const Tratamento& tratamento);

// A kind of absence as a list shows it: "Falta injustificada".
QString NomeDaAusenciaNaGestao(TipoAusencia tipo);

// When it was recorded, as the office shows dates: "10/03/2026 09:00:00".
QString GravacaoDoTratamento(const Tratamento& tratamento);

// The signed-in user as a treatment names its responsible, "Maria Souza (3)": the name cut
// so that the whole fits what the table keeps.
QString ResponsavelDaGestao(Conexao& conexao, int usuario);
