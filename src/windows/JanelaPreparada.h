#pragma once

// Windows the main block makes ahead of their first use: the first use takes the one made
// ahead, later uses make their own, and each use frees its window when it is done.

#include <QPointer>
#include <memory>

template <class Janela>
std::unique_ptr<Janela> TomaJanela(QPointer<Janela>& atual) {
    std::unique_ptr<Janela> janela(atual ? atual.data() : new Janela);
    atual = janela.get();
    return janela;
}
