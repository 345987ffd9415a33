#pragma once

// Start-up of the database environment: printer and engine checks, the data folder,
// the alias "VESK" and the open of DataBaseVESK.

#include <QString>
#include <functional>

// Answers whether the start-up may go on; false means the program must end (exit code 0).
bool IniciaBaseDados();
bool VerificaBDE();
void AlteraLocalShare(const QString& valor);
void AlteraNetDir(const QString& pasta);
void AlteraPrivDir(const QString& pasta);
void CriaAlias(const QString& nomeAlias, const QString& pasta);

// The folder picker used when the data folder is missing: true with the chosen folder
// in pasta, false when cancelled. The window layer installs SelecionaPasta; tests script it.
using SeletorPasta = std::function<bool(QString& pasta)>;
void DefineSeletorPasta(SeletorPasta seletor);
