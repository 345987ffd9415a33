#pragma once

// The AFD file of a period, written from the journal.

#include "record/AvancoDoDiario.h"
#include "record/RegistrosAfd.h"

#include <QList>
#include <QPair>
#include <functional>

class Conexao;

struct ResultadoAfd {
    QString arquivo;
    QString assinatura;  // the ".p7s" beside it, when signed
    ContagemAfd contagem;
    QList<QPair<int, QString>> semCpf;  // punches in the file whose employee had no CPF
};

// The detached signature of the file's bytes. Raises Erro when it cannot sign.
using AssinaturaAfd = std::function<QByteArray(const QByteArray& conteudo)>;

// Writes the AFD of the records of [inicio, fim] into the folder pastaSaida (created when
// missing) and, with assina, its signature beside it (arquivo + ".p7s"): both, or neither
// when anything fails, an earlier pair left as it was. Stopped by avanco, writes neither
// and answers an empty arquivo. Raises Erro when the employer is not defined.
ResultadoAfd EscreveAfd(Conexao& conexao, const QDate& inicio, const QDate& fim, const QString& pastaSaida,
                        const AssinaturaAfd& assina = {}, const AvancoDoDiario& avanco = {});
