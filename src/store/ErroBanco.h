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

// The database could not be reached at all: no server answers (or it does not take
// connections now: starting, stopping; or it takes only reads, a standby not yet
// promoted), or the SQLite file's folder or share is gone or closed to the station.
// Nothing was done; the same work may succeed later.
class ErroBancoInacessivel : public ErroBanco {
public:
    using ErroBanco::ErroBanco;
};

// The database was held by another station or program past the wait (a lock, a
// deadlock): nothing was done; the same work may succeed at once.
class ErroBancoOcupado : public ErroBanco {
public:
    using ErroBanco::ErroBanco;
};
