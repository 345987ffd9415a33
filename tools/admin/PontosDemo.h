#pragma once

// Plausible punches for the demo data set, with the day's balance worked out as the
// station works it out when the punches are registered in slot order.

#include "LayoutVesk.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <array>
#include <optional>

// One PONTOS row. Times in seconds since midnight.
struct DiaPontos {
    int codUsuario = 0;
    int turno = 0;
    TDateTime data = 0;
    std::array<std::optional<int>, 6> marcacoes;  // Entrada1, Saida1, Entrada2, Saida2, Extra1, Extra2
    int totalDia = 0;
    int credito = 0;
    int debito = 0;
    bool atrasado = false;
    bool adiantado = false;
};

// Late and early flags of the four scheduled slots, and the total, credit and debit
// after the day's last exit punch.
void CalculaSaldoDia(DiaPontos& dia, const TurnoNovo& turno);

struct FuncionarioDemo {
    int codigo = 0;
    int turno = 0;  // number in turnos
};

// One row per employee and working day of his shift from inicio to fim, except
// holidays and a few absences; the same arguments always give the same punches.
QList<DiaPontos> GeraPontosDemo(const QList<FuncionarioDemo>& funcionarios, const QMap<int, TurnoNovo>& turnos,
                                const QSet<TDateTime>& feriados, TDateTime inicio, TDateTime fim);
