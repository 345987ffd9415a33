#include "Relogio.h"

namespace {

class RelogioSistema : public Relogio {
public:
    TDateTime Agora() const override { return DeQDateTime(QDateTime::currentDateTime()); }
};

}  // namespace

Relogio& RelogioDoSistema() {
    static RelogioSistema sistema;
    return sistema;
}
