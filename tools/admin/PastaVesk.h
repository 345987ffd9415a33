#pragma once

// The data folder that the tool works on: its database, reached as the station reaches
// it (DataBaseVESK through the alias "VESK").

#include <QString>

// Points the alias at the folder and opens DataBaseVESK on it. Raises Erro when the
// folder holds no database (vesk.sqlite or servidor.conf).
void AbrePasta(const QString& pasta);

// Makes the folder, created when missing, a data folder and opens it: served by the
// PostgreSQL server of conexao (a libpq connection string without password, written to
// servidor.conf) or, without conexao, by a new vesk.sqlite. A folder that already
// holds a database is opened as it is, unless conexao asks for another back end.
void PreparaPasta(const QString& pasta, const QString& conexao = {});

bool PastaTemBase(const QString& pasta);
// "SQLite (/pasta/vesk.sqlite)" or "PostgreSQL (host=... dbname=...)".
QString DescricaoBase(const QString& pasta);
