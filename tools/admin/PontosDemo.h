#pragma once

// Plausible punches for the demo data set, with the day's balance worked out as the
// station works it out when the punches are registered in slot order.

#include "data/DiaPonto.h"
#include "data/PontoConf.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <vector>

// Late and early flags of the four scheduled slots, and the total, credit and debit
// after the day's last exit punch. A slot of 0 is not punched.
void CalculaSaldoDia(DiaPonto& dia, const TPontoConf& turno);

struct FuncionarioDemo {
    int codigo = 0;
    int turno = 0;  // number in turnos
};

// One row per employee and working day of his shift from inicio to fim, except
// holidays and a few absences; the same arguments always give the same punches.
std::vector<DiaPonto> GeraPontosDemo(const QList<FuncionarioDemo>& funcionarios, const QMap<int, TPontoConf>& turnos,
                                     const QSet<QDate>& feriados, const QDate& inicio, const QDate& fim);
