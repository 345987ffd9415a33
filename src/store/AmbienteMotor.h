#pragma once

// What the back ends need from the machine: their libraries, and the folder of SQLite's
// temporary files.

#include <QString>

// Whether the back end of the data folder is usable: the SQLite library, or libpq and a
// readable servidor.conf. A servidor.conf that cannot be read raises
// "Erro ao verificar a instalação da BDE.Erro...".
bool VerificaBDE(const QString& pasta);
// SQLite's temporary files (large sorts, temporary tables) go to pasta; an empty one
// keeps the folder in use. Raises "Erro ao alterar PRIVDIR para ...".
void AlteraPrivDir(const QString& pasta);
