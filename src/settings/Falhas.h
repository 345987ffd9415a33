#pragma once

// The ways a routine answers a failure: raise a new error in its own words, keep it for
// the window in a list and go on, or (the windows) show it in an error box and go on. The
// usual words are a sentence, "\r\nErro: " and the cause; a few start-up texts glue the
// cause to words of their own ("...Colada").

#include "settings/Erro.h"
#include "settings/Mensagens.h"

#include <QStringList>
#include <utility>

inline QString TextoDeFalha(const QString& frase, const std::exception& causa) {
    return frase + QStringLiteral("\r\nErro: ") + MensagemDe(causa);
}

namespace falhas {

template <class Texto, class Corpo>
decltype(auto) Relanca(Texto&& texto, Corpo&& corpo) {
    try {
        return std::forward<Corpo>(corpo)();
    } catch (const std::exception& e) {
        throw Erro(texto(e));
    }
}

template <class Texto, class Corpo>
bool Mostra(Texto&& texto, Corpo&& corpo) {
    try {
        std::forward<Corpo>(corpo)();
        return true;
    } catch (const std::exception& e) {
        Msg().Erro(texto(e));
        return false;
    }
}

}  // namespace falhas

// Runs corpo; any error leaves as Erro(frase + "\r\nErro: " + its message).
template <class Corpo>
decltype(auto) RelancaComo(const QString& frase, Corpo&& corpo) {
    return falhas::Relanca([&](const std::exception& e) { return TextoDeFalha(frase, e); }, std::forward<Corpo>(corpo));
}

// Runs corpo; any error leaves as Erro(prefixo + its message).
template <class Corpo>
decltype(auto) RelancaColada(const QString& prefixo, Corpo&& corpo) {
    return falhas::Relanca([&](const std::exception& e) { return prefixo + MensagemDe(e); }, std::forward<Corpo>(corpo));
}

// Runs corpo; any error is shown in an error box. Answers whether corpo finished.
template <class Corpo>
bool MostraFalhaDe(const QString& frase, Corpo&& corpo) {
    return falhas::Mostra([&](const std::exception& e) { return TextoDeFalha(frase, e); }, std::forward<Corpo>(corpo));
}

// Runs corpo; any error's message joins falhas, for the window to show after the work
// that goes on without it. Answers whether corpo finished.
template <class Corpo>
bool GuardaFalhaDe(QStringList& falhas, Corpo&& corpo) {
    try {
        std::forward<Corpo>(corpo)();
        return true;
    } catch (const std::exception& e) {
        falhas.append(MensagemDe(e));
        return false;
    }
}

// As GuardaFalhaDe, the failure kept as frase + "\r\nErro: " + the error's message.
template <class Corpo>
bool GuardaFalhaComo(QStringList& falhas, const QString& frase, Corpo&& corpo) {
    return GuardaFalhaDe(falhas, [&] { RelancaComo(frase, std::forward<Corpo>(corpo)); });
}

// Each failure a lower layer answered, in an error box of its own, in order.
inline void MostraFalhas(const QStringList& falhas) {
    for (const QString& falha : falhas) Msg().Erro(falha);
}

// Runs corpo; any error is shown in an error box with its own message (a lower layer's
// failure, already in its words). Answers whether corpo finished.
template <class Corpo>
bool MostraErroDe(Corpo&& corpo) {
    return falhas::Mostra([](const std::exception& e) { return MensagemDe(e); }, std::forward<Corpo>(corpo));
}

// As MostraFalhaDe, the box showing prefixo + the error's message.
template <class Corpo>
bool MostraFalhaColada(const QString& prefixo, Corpo&& corpo) {
    return falhas::Mostra([&](const std::exception& e) { return prefixo + MensagemDe(e); }, std::forward<Corpo>(corpo));
}
