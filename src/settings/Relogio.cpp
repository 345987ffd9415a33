#include "Relogio.h"

#include <utility>

namespace {

class RelogioSistema : public Relogio {
public:
    TDateTime Agora() const override { return DeQDateTime(QDateTime::currentDateTime()); }
};

RelogioSistema sistema;
Relogio* atual = &sistema;

}  // namespace

Relogio& RelogioAtual() { return *atual; }

UsaRelogio::UsaRelogio(Relogio& relogio) : anterior_(std::exchange(atual, &relogio)) {}

UsaRelogio::~UsaRelogio() { atual = anterior_; }
