#pragma once

// The shared back end: the PostgreSQL server named by the data folder's servidor.conf.

#include "store/Conexao.h"

// Raises ErroBanco when servidor.conf is unusable or the server refuses the connection.
std::unique_ptr<Conexao> AbreMotorPostgres(const QString& pasta);
