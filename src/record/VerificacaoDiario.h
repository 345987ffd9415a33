#pragma once

// The check of the journal (vesk-admin verificar): its numbering, the AFD's hash chain of
// its punches and its own chain over every row (record/CadeiaDoDiario).

#include "data/EsquemaEstacao.h"
#include "record/AvancoDoDiario.h"

#include <QString>
#include <QStringList>

class Conexao;

struct ResultadoVerificacao {
    qint64 registros = 0;
    // Punches recorded before the AFD's date-time fields were written to the minute, whose
    // hash covers the seconds.
    qint64 hashComSegundos = 0;
    QString quebra;  // empty when whole: else the first break, in Portuguese
    // The own chain: the NSR of its first row (0: none has one yet) and, in Portuguese,
    // one line per row from there on whose own hash is missing or does not match.
    qint64 inicioCadeiaPropria = 0;
    QStringList cadeiaPropria;
    // Each time an administrator started the journal anew after the old one was lost:
    // what it holds is whole only from the last of them.
    QList<ReinicioDiario> reinicios;
    bool interrompida = false;  // stopped by avanco before the end: nothing above holds
};
ResultadoVerificacao VerificaDiario(Conexao& conexao, const AvancoDoDiario& avanco = {});
