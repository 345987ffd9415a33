#pragma once

// Query access of the station: queries and tables bound to "BASEVESK", the statement
// pass-through and the writers of values into SQL text.

#include "store/Consulta.h"

class TXQuery : public TQuery {
public:
    TXQuery() { DatabaseName = QStringLiteral("BASEVESK"); }
};

class TXTable : public TTable {
public:
    TXTable() { DatabaseName = QStringLiteral("BASEVESK"); }
};

// Every statement of the data routines passes through here; it returns its argument.
QString AjustaSQL(const QString& sql);

// Literal writers: '03/07/2005' (month first), '08:05:00', True/False, 12 / -1.
QString SQLData(TDateTime data);
QString SQLHora(TDateTime hora);
QString SQLLogico(bool valor);
QString SQLInteiro(qint64 valor);
