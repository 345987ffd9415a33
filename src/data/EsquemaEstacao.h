#pragma once

// The schema of the station's own tables: the journal DIARIO_PONTO (append-only: its
// index and the guards that refuse to change or delete a row), EMPREGADOR and EMPREGADOS.
// Versioned in the station's table VESK_ESQUEMA (one row, the version): each migration
// takes the tables from one version to the next.
//
//   1  the three tables, the journal's index and guards (a database of the releases before
//      the version table has them and no version row: it is taken as version 1 as it is)
//   2  the guards' refusal text written right (earlier ones hold it double-encoded)

#include <QString>

class Conexao;

constexpr int VersaoEsquemaEstacao = 2;

inline const QString TextoDiarioImutavel = QStringLiteral("O registro de ponto não pode ser alterado nem apagado.");

// Brings the station's tables up to VersaoEsquemaEstacao: the missing migrations run in
// one schema transaction serialised among stations (inside a running transaction, as a
// savepoint of it). Remembered per connection generation, so that later calls on the same
// connection cost nothing; a new connection (a replaced SQLite file, a reconnection) is
// checked again. An up-to-date database is only read. Raises ErroBanco.
void GaranteEsquemaEstacao(Conexao& conexao);

// The version the database holds: 0 when it has no version row.
int VersaoDoEsquemaEstacao(Conexao& conexao);
