#pragma once

// Worked hours, debit and credit of the rows that a report filter selects.

#include "attendance/uFiltroPontos.h"

#include <QString>

struct Escala;
class TDatabase;

// Hours with two decimals and a decimal comma ("81,25"), in the order total, debit,
// credit. Leaves the outputs untouched when no row matches; raises
// "Erro ao calcular debito credito total horas ponto\r\nErro: ..." on a failure.
// The expected hours follow the first row's shift in escala (else the default shift 0).
void CalculaTotaisPeriodo(TDatabase& banco, const Escala& escala, const TRelPontosPar& filtro, QString& total,
                          QString& debito, QString& credito);
