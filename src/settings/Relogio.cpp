#include "Relogio.h"

namespace {

class RelogioSistema : public Relogio {
public:
    TDateTime Agora() const override { return DeQDateTime(QDateTime::currentDateTime()); }
};

RelogioSistema sistema;
Relogio* atual = &sistema;

}  // namespace

Relogio& RelogioAtual() { return *atual; }

void DefineRelogio(Relogio* relogio) { atual = relogio ? relogio : &sistema; }
