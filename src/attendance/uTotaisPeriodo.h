#pragma once

// Worked hours, debit and credit of the rows that RelPontosPar selects.

#include "attendance/uFiltroPontos.h"

#include <QString>

// Hours with two decimals and a decimal comma ("81,25"), in the order total, debit,
// credit. Leaves the outputs untouched when no row matches; raises
// "Erro ao calcular debito credito total horas ponto\r\nErro: ..." on a failure.
void CalculaTotaisPeriodo(QString& total, QString& debito, QString& credito);
