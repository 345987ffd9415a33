#pragma once

// The embedded back end: the SQLite file vesk.sqlite of the data folder.

#include "store/Conexao.h"

// Raises ErroBanco when the file is missing or is not a database.
std::unique_ptr<Conexao> AbreMotorSqlite(const QString& pasta);

// Whether a file system (statfs f_type) is a network share (NFS, SMB, CIFS), where
// SQLite's WAL cannot be used.
bool SistemaDeArquivosDeRede(long tipo);
