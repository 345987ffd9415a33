#pragma once

// The journal against the anchor files copied from the stations (vesk-admin verificar
// --ancora): every anchored row must be in the journal as the station wrote it.

#include <QList>
#include <QStringList>

class Conexao;

struct ConferenciaAncoras {
    // In Portuguese, one per disagreement, each naming its NSR (or the anchor's line that
    // does not read as one): a row changed after it was anchored, an anchored NSR missing
    // from the journal, a journal that ends before an anchor does.
    QStringList divergencias;
    QList<qint64> conferidos;  // per file, in the order given: its rows found as anchored
};

// Raises Erro when a file cannot be read.
ConferenciaAncoras ConfereAncoras(Conexao& conexao, const QStringList& arquivos);
// The same for a database whose journal is gone: every anchored row is missing.
ConferenciaAncoras AncorasSemRegistro(const QStringList& arquivos);
