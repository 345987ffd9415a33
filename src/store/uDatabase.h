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
void AlteraLocalShare(const QString& valor);
void AlteraNetDir(const QString& pasta);
void AlteraPrivDir(const QString& pasta);
void CriaAlias(const QString& nomeAlias, const QString& pasta);

// The engine settings of this station's session, as the start-up last made them; empty
// until then.
struct SessaoMotor {
    QString localShare;  // "TRUE": other programs share the tables (both back ends always do)
    QString netDir;      // the shared control folder; the back ends keep their locks themselves
    QString privDir;     // the folder of SQLite's temporary files
};
const SessaoMotor& SessaoDoMotor();

// The folder picker used when the data folder is missing: true with the chosen folder
// in pasta, false when cancelled. The window layer installs SelecionaPasta; tests script it.
using SeletorPasta = std::function<bool(QString& pasta)>;
void DefineSeletorPasta(SeletorPasta seletor);
