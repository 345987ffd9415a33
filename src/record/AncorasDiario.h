#pragma once

// The journal's anchors outside the database: whoever holds the database's rights can
// rewrite DIARIO_PONTO and compute its chain again unseen, but not the files in which each
// station, on its own disk, appended a line for every row it wrote once that row was
// committed. vesk-admin verificar --ancora compares the journal against copies of them.
//
// One line per row: "NSR GRAVACAO HASH COLUNAS DIARIO\n", where HASH is the row's HASH_SHA256
// (for a row without one, COLUNAS), COLUNAS the SHA-256 of every column as stored but
// HASH_DIARIO, so that a column outside the AFD's chain (DIA, COD_USUARIO, MARCACAO ...)
// cannot change either, and DIARIO the row's HASH_DIARIO, its own chain's: which vouches
// for every row before it too. Rows older than the own chain, and the lines written before
// it, have no DIARIO.

#include "record/RegistroDiario.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct AncoraDiario {
    qint64 nsr = 0;
    QString gravacao;
    QString hash;
    QString colunas;
    QString hashDiario;  // empty when the row or the line has none

    bool operator==(const AncoraDiario&) const = default;
};

AncoraDiario AncoraDe(const RegistroDiario& registro);

QByteArray LinhaDaAncora(const AncoraDiario& ancora);  // with its line end
// The anchor of a line (without its line end); none for a line that does not read as one.
std::optional<AncoraDiario> AncoraDaLinha(QByteArrayView linha);

// The station's file of anchors for the database of a data folder, in the station's own
// data folder: one per data folder, so that two databases never share one.
QString ArquivoDeAncoras(const QString& pastaDados);

// Appends the row's line to arquivo (AcrescentaLinha: made 0600, its folder 0700, when
// missing; one write to the system, unbuffered, the file kept open for the next line): it
// outlives the station's process at once, and reaches the disk with the system's own
// writeback. Waiting for the disk here (fdatasync, the file's growing size with it) doubled
// a punch on SQLite and made it five times as long on a server. Raises Erro when it cannot.
void GravaAncora(const QString& arquivo, const RegistroDiario& registro);

// The anchors of rows written outside a punch (the employer, the employees, demo punches),
// once committed, in the anchor file of the data folder of whoever wrote them. Answers the
// warning to give when the file could not be written (the rows themselves are recorded),
// or nothing.
QStringList AncoraLinhasGravadas(const QString& pastaDados, const QList<RegistroDiario>& linhas);
