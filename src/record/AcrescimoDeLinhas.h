#pragma once

// Appends lines to a file of the station's own, each in one unbuffered write to the system:
// a line outlives the station's process at once and reaches the disk with the system's own
// writeback. The last file written stays open for the next line, for as long as the file
// found at its name is still that one: removed, renamed or put in its place by another, the
// next line goes to a file opened anew at that name.

#include <QByteArrayView>
#include <QString>

// Appends linha to arquivo (made 0600, its missing folders 0700; never through a link at its
// name). Raises Erro when it cannot.
void AcrescentaLinha(const QString& arquivo, QByteArrayView linha);
