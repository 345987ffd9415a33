#pragma once

// Who the session is on the shared server: a superuser, or the owner of the database's
// tables (the legal record's journal among them), may switch the journal's guards off,
// rewrite rows and compute the chain again unseen. Stations and the office should connect
// with a role that owns no table.

#include <QString>

class Conexao;

// What the user should be told when the session has such rights; empty when it has not,
// and on SQLite (whoever may write the file may do anything to it).
QString AvisoDoPapel(Conexao& conexao);
