#pragma once

// Start-up of the database environment: printer and engine checks, the data folder,
// the alias "VESK" and the open of DataBaseVESK.

#include <QString>
#include <functional>

// Answers whether the start-up may go on; false means the program must end (exit code 0).
bool IniciaBaseDados();
// Whether the back end of the data folder is usable: the SQLite library, or libpq and a
// readable servidor.conf.
bool VerificaBDE();
// The engine settings of the start-up. Sharing the tables with other programs and the
// shared control folder need no setting on these back ends: SQLite keeps its locks in
// the database file and PostgreSQL in the server, and the folder NETDIR only has to
// exist, for the server system's sake.
void AlteraLocalShare(const QString& valor);
void AlteraNetDir(const QString& pasta);
void AlteraPrivDir(const QString& pasta);
void CriaAlias(const QString& nomeAlias, const QString& pasta);

// The folder picker used when the data folder is missing: true with the chosen folder
// in pasta, false when cancelled. The window layer installs SelecionaPasta; tests script it.
// Held by the station's state.
using SeletorPasta = std::function<bool(QString& pasta)>;
void DefineSeletorPasta(SeletorPasta seletor);
const SeletorPasta& SeletorPastaAtual();  // empty while none is installed
