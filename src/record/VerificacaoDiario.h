#pragma once

// The check of the journal (vesk-admin verificar): its numbering and its hash chain.

#include "data/EsquemaEstacao.h"

#include <QString>

class Conexao;

struct ResultadoVerificacao {
    qint64 registros = 0;
    // Punches recorded before the AFD's date-time fields were written to the minute, whose
    // hash covers the seconds.
    qint64 hashComSegundos = 0;
    QString quebra;  // empty when whole: else the first break, in Portuguese
    // Each time an administrator started the journal anew after the old one was lost:
    // what it holds is whole only from the last of them.
    QList<ReinicioDiario> reinicios;
};
ResultadoVerificacao VerificaDiario(Conexao& conexao);
