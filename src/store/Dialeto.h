#pragma once

// The program's statements (dates 'MM/DD/YYYY', booleans True/False, AUTOINC,
// ALTER TABLE T ADD a X, ADD b Y) in each back end's own dialect.

#include <QString>
#include <QStringList>

// One or more statements to run in order, as one step (a multi-ADD ALTER is split).
QStringList TraduzParaSqlite(const QString& sql);
QString TraduzParaPostgres(const QString& sql);
