#pragma once

// servidor.conf: the libpq connection string of the PostgreSQL server that serves a data
// folder. It never holds a password: those come from ~/.pgpass, PGPASSFILE or a service file.

#include <QByteArray>
#include <QString>

// The connection string of the folder's servidor.conf, checked. Raises ErroBanco when it
// cannot be read, is empty, is not a valid connection string or holds a password.
QByteArray LeConexaoDoServidor(const QString& pasta);

// Raises ErroBanco when libpq cannot read the string or it holds a password.
void VerificaConexaoDoServidor(const QByteArray& conexao);
