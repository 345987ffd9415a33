#pragma once

// A fixed clock for tests that puts itself in place while it lives.

#include "settings/Relogio.h"
#include "settings/uFormatos.h"

class RelogioTeste : public RelogioFixo {
public:
    explicit RelogioTeste(const QDateTime& momento = {}) : RelogioFixo(momento) {}
    // Many tests write their moments as a day count (EncodeDate + EncodeTime).
    explicit RelogioTeste(TDateTime momento) : RelogioFixo(ParaQDateTime(momento)) {}
    using RelogioFixo::Define;
    void Define(TDateTime momento) { RelogioFixo::Define(ParaQDateTime(momento)); }

private:
    UsaRelogio uso_{*this};
};
