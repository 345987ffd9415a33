#pragma once

// What the journal's check tells, in its words and order, for vesk-admin verificar and the
// office alike: the new starts of the journal, the clocks found beyond the limit, every
// disagreement (with the stations' anchors, with the journal's own chain, between the
// punches and the journal), who owns the tables; then either why the record does not hold
// or that it is whole.

#include "record/AvancoDoDiario.h"

#include <QList>
#include <QString>
#include <QStringList>

class Conexao;

struct RelatorioDaVerificacao {
    QStringList achados;  // a line each, in order
    QString falha;        // why the record does not hold; empty when it is whole
    QStringList integro;  // when whole: what was checked, a line each
    bool interrompida = false;  // stopped by avanco: nothing was told
};

// arquivosDeAncoras: anchor files copied from the stations (may be none). avanco follows
// the walk over the journal.
RelatorioDaVerificacao RelataVerificacao(Conexao& conexao, const QStringList& arquivosDeAncoras = {},
                                         const AvancoDoDiario& avanco = {});
