#pragma once

// Attendance rules: shift schedules and holidays, the punch record and its daily balance,
// the report filter and the period totals. The station options live beside them.

#include "attendance/PontoOpcoes.h"
#include "attendance/uResumoMes.h"
#include "attendance/uTotaisPeriodo.h"
#include "attendance/uTurnos.h"
#include "settings/uFormatos.h"

#include <QString>

// One punch together with the day's row it lands in.
class TPonto {
public:
    int CodUsuario = 0;
    quint8 Marcacao = 0;  // 0..5: Entrada1, Saida1, Entrada2, Saida2, Extra1, Extra2
    TDateTime Hora = 0;
    TDateTime Data = 0;
    quint8 DiaSemana = 0;  // 1 = Sunday
    bool Atrasado = false;
    bool Adiantado = false;
    int Turno = 0;
    TDateTime Entrada1 = 0;
    TDateTime Saida1 = 0;
    TDateTime Entrada2 = 0;
    TDateTime Saida2 = 0;
    TDateTime Extra1 = 0;
    TDateTime Extra2 = 0;
    TDateTime TotalDia = 0;
    TDateTime Credito = 0;
    TDateTime Debito = 0;
};

// Records the punch; shows its own error box and answers whether the punch was stored.
bool SalvaPonto(TPonto& ponto);
// Puts the punch in its slot and judges it; the slot's column, or empty after a failure
// (shown in an error box) or for a slot outside 0..5.
QString AnalisaDefasagem(TPonto& ponto);
// The rules below raise Erro when the punch's shift has no schedule.
void VerificaHorario(int k, int s, TPonto& ponto);
void CalculaTotalDia(TPonto& ponto, const QString& coluna);
void CalculaCreditoDebito(TPonto& ponto);

// The statements of a punch, as SalvaPonto sends them.
QString SQLLePonto(const TPonto& ponto);
QString SQLInserePonto(const TPonto& ponto, const QString& coluna);
QString SQLAtualizaPonto(const TPonto& ponto, const QString& coluna);
