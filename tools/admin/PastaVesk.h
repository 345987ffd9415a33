#pragma once

// The data folder that the tool works on: its database, opened as the station opens it.

#include <QString>

class TDatabase;

// Opens banco on the folder. Raises Erro when the folder holds no database (vesk.sqlite
// or servidor.conf).
void AbrePasta(TDatabase& banco, const QString& pasta);

// Makes the folder, created when missing, a data folder and opens it: served by the
// PostgreSQL server of conexao (a libpq connection string without password, written to
// servidor.conf) or, without conexao, by a new vesk.sqlite. A folder that already
// holds a database is opened as it is, unless conexao asks for another back end.
void PreparaPasta(TDatabase& banco, const QString& pasta, const QString& conexao = {});

bool PastaTemBase(const QString& pasta);
// "SQLite (/pasta/vesk.sqlite)" or "PostgreSQL (host=... dbname=...)".
QString DescricaoBase(const QString& pasta);
