#pragma once

// The check of the journal (vesk-admin verificar): its numbering and its hash chain.

#include <QString>

class Conexao;

struct ResultadoVerificacao {
    qint64 registros = 0;
    // Punches recorded before the AFD's date-time fields were written to the minute, whose
    // hash covers the seconds.
    qint64 hashComSegundos = 0;
    QString quebra;  // empty when whole: else the first break, in Portuguese
};
ResultadoVerificacao VerificaDiario(Conexao& conexao);
