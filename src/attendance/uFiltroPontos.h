#pragma once

// The filter of the punch queries, shared by the report and the summary, and the
// condition it gives the PONTOS queries.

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

extern TRelPontosPar& RelPontosPar;  // held by the station's state (attendance/EstadoEstacao)

// What follows "WHERE " in a PONTOS query, ending " ORDER BY DATA".
// Raises "Erro ao montar SQL pontos\r\nErro: ...".
QString MontaSQLPontos();
