#include "Relogio.h"

#include <utility>

namespace {

class RelogioSistema : public Relogio {
public:
    QDateTime Agora() const override { return QDateTime::currentDateTime(); }
};

Relogio* emUso = nullptr;

}  // namespace

Relogio& RelogioAtual() { return emUso ? *emUso : RelogioDoSistema(); }

UsaRelogio::UsaRelogio(Relogio& relogio) : anterior_(std::exchange(emUso, &relogio)) {}

UsaRelogio::~UsaRelogio() { emUso = anterior_; }

Relogio& RelogioDoSistema() {
    static RelogioSistema sistema;
    return sistema;
}
