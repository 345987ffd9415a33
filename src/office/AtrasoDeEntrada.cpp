#include "office/AtrasoDeEntrada.h"

#include <algorithm>

qint64 AtrasoDeEntrada::Falhou() {
    qint64 espera = base_;
    for (int i = 0; i < falhas_ && espera < teto_; ++i) espera *= 2;
    ++falhas_;
    return std::min(espera, teto_);
}
