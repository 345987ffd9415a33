#pragma once

// The Brazilian Portuguese of the toolkit's own dialogs, for each of the programs.

#include <QCoreApplication>

// Loads the toolkit's Brazilian Portuguese catalogue ("Sim", "Não", "Cancelar" on the
// standard buttons) and makes Brazil the default locale; answers whether it was found.
bool InstalaTraducao(QCoreApplication& aplicacao);
