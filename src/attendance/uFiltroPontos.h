#pragma once

// The filter of the punch queries, shared by the report and the summary, and the
// PONTOS rows it selects.

#include "data/ConsultaPontos.h"

#include <QString>

class TRelPontosPar {
public:
    static constexpr int TamanhoData = 20;  // writers cut DataDe and DataAte to this

    bool Dia = false;
    bool Semana = false;
    bool Mes = false;
    bool Periodo = false;
    QString DataDe;   // short date text; empty: no lower bound
    QString DataAte;  // short date text; empty: no upper bound
    bool Atrasado = false;
    bool Adiantado = false;
    int CodUsuario = 0;  // -1: all users
};

// The rows the filter selects, the current clock's day for the day, week and month.
// Raises "Erro ao montar SQL pontos\r\nErro: ...".
ConsultaPontos MontaConsultaPontos(const TRelPontosPar& par);
ConsultaPontos ConsultaDoFiltro(const TRelPontosPar& par, const QDate& hoje);
