#pragma once

#include "settings/Erro.h"

// An error of the database engine; its message is the engine's own, after a Portuguese
// sentence for the common causes.
class ErroBanco : public Erro {
public:
    using Erro::Erro;
};

// The data was lost from under the connection (the server connection broke, the SQLite
// file was deleted or replaced): the transaction did not take effect where the station
// looks for it, and may be run again, whole, on a new connection.
class ErroConexaoPerdida : public ErroBanco {
public:
    using ErroBanco::ErroBanco;
};
