#pragma once

// The schema of a database as its back end keeps it, one line per object, in a fixed order,
// so that two databases can be compared (the station's version table left out):
//  - SQLite: the definitions in sqlite_master;
//  - PostgreSQL: columns (type, size, nullability, default), constraints, indexes,
//    sequences, triggers, functions and table privileges, from the catalogs.

#include <QStringList>

class Conexao;

QStringList EsquemaLido(Conexao& conexao);
