#pragma once

// A fixed clock for tests that puts itself in place while it lives.

#include "settings/Relogio.h"

class RelogioTeste : public RelogioFixo {
public:
    explicit RelogioTeste(TDateTime momento = 0) : RelogioFixo(momento) {}

private:
    UsaRelogio uso_{*this};
};
