#pragma once

#include "settings/Erro.h"

// An error of the database engine; its message is the engine's own.
class ErroBanco : public Erro {
public:
    using Erro::Erro;
};
