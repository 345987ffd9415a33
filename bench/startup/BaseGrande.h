#pragma once

// A large data folder on SQLite, in the current layout or an older one: 10,000 users,
// 1,000 shifts, 1,000 holidays and 1,000,000 PONTOS rows (10,000 users over 100 days).

#include "data/TabelasVesk.h"

#include <QString>

struct sqlite3;

constexpr int UsuariosGrande = 10000;
constexpr int TurnosGrande = 1000;
constexpr int FeriadosGrande = 1000;
constexpr int PontosGrande = 1000000;

// Creates vesk.sqlite in pasta (which must exist) with the tables of the layout, filled.
void CriaBaseGrande(const QString& pasta, const LayoutVesk& layout);

// A raw connection to the folder's vesk.sqlite, set up as the engine sets up its own
// (WAL, synchronous=FULL, busy timeout).
sqlite3* AbreSqliteBruto(const QString& pasta);
void ExecutaBruto(sqlite3* banco, const QByteArray& sql);
