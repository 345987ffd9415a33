#pragma once

// Values typed by a person (command options, CSV fields), with Portuguese errors.

#include <QDate>
#include <QString>

// A whole number from minimo to maximo; raises Erro naming oque otherwise.
int InteiroDe(const QString& texto, const QString& oque, int minimo, int maximo);
// sim/não, s/n, 1/0, verdadeiro/falso, true/false; empty is não. Raises Erro otherwise.
bool LogicoDe(const QString& texto, const QString& oque);
// The text as typed; raises Erro for a control character, which no name, login or
// description may hold.
QString TextoDigitado(const QString& texto);
QDate DataDigitada(const QString& texto);   // DD/MM/AAAA; raises Erro otherwise
qint64 HoraDigitada(const QString& texto);  // HH:MM[:SS], in milliseconds; raises Erro otherwise
