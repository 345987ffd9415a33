#pragma once

// Folders and files that no other local user may read, replace or plant in advance: the
// station's socket and the receipts' PDF, which carries the worker's CPF.

#include <QString>

// True when caminho is a folder (not a link to one) of this user that no one else may enter.
bool PastaSoDoUsuario(const QString& caminho);

// $XDG_RUNTIME_DIR when it is such a folder; empty when unset or open to others.
QString PastaDeExecucao();
