#pragma once

#include "settings/Erro.h"

#include <QString>

// The message of the error corpo raises, as a window would show it; empty when corpo
// finishes.
template <class Corpo>
QString FalhaDe(Corpo&& corpo) {
    try {
        corpo();
    } catch (const std::exception& e) {
        return MensagemDe(e);
    }
    return {};
}
