#pragma once

// The AFD file of a period, written from the journal.

#include "record/RegistrosAfd.h"

#include <QList>
#include <QPair>

class Conexao;

struct ResultadoAfd {
    QString arquivo;
    ContagemAfd contagem;
    QList<QPair<int, QString>> semCpf;  // punches in the file whose employee had no CPF
};
// Writes the AFD of the records of [inicio, fim] into the folder pastaSaida (created when
// missing). Raises Erro when the employer is not defined.
ResultadoAfd EscreveAfd(Conexao& conexao, const QDate& inicio, const QDate& fim, const QString& pastaSaida);
