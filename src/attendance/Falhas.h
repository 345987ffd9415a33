#pragma once

// The two ways a data routine answers a failure: raise a new error in its own words, or
// show them in an error box and go on. Both put "\r\nErro: " and the cause after the words.

#include "settings/Erro.h"
#include "settings/Mensagens.h"

#include <utility>

inline QString TextoDeFalha(const QString& frase, const std::exception& causa) {
    return frase + QStringLiteral("\r\nErro: ") + MensagemDe(causa);
}

// Runs corpo; any error leaves as Erro(frase + "\r\nErro: " + its message).
template <class Corpo>
decltype(auto) RelancaComo(const QString& frase, Corpo&& corpo) {
    try {
        return std::forward<Corpo>(corpo)();
    } catch (const std::exception& e) {
        throw Erro(TextoDeFalha(frase, e));
    }
}

// Runs corpo; any error is shown in an error box. Answers whether corpo finished.
template <class Corpo>
bool MostraFalhaDe(const QString& frase, Corpo&& corpo) {
    try {
        std::forward<Corpo>(corpo)();
        return true;
    } catch (const std::exception& e) {
        Msg().Erro(TextoDeFalha(frase, e));
        return false;
    }
}
