#pragma once

// Query access of the station: queries and tables on a given database, the statement
// pass-through and the writers of values into SQL text.

#include "store/Consulta.h"

class TXQuery : public TQuery {
public:
    explicit TXQuery(TDatabase& banco) { Database = &banco; }
};

class TXTable : public TTable {
public:
    explicit TXTable(TDatabase& banco) { Database = &banco; }
};

// Every statement of the data routines passes through here; it returns its argument.
QString AjustaSQL(const QString& sql);

// Literal writers: '03/07/2005' (month first), '08:05:00', True/False, 12 / -1.
QString SQLData(TDateTime data);
QString SQLHora(TDateTime hora);
QString SQLLogico(bool valor);
QString SQLInteiro(qint64 valor);
