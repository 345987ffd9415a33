#include "data/SenhaDigitada.h"

#include "settings/Erro.h"

#include <sodium.h>

namespace {

void IniciaSodium() {
    if (sodium_init() < 0) throw Erro(QStringLiteral("A biblioteca de criptografia (libsodium) não pôde ser iniciada."));
}

}  // namespace

SenhaDigitada::SenhaDigitada(const QString& texto) : bytes_(texto.toUtf8()) {}
SenhaDigitada::SenhaDigitada(const char* utf8) : bytes_(utf8) {}

SenhaDigitada::~SenhaDigitada() {
    if (!bytes_.isEmpty()) sodium_memzero(bytes_.data(), static_cast<size_t>(bytes_.size()));
}

QByteArray HashDaSenha(const SenhaDigitada& senha) {
    IniciaSodium();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, senha.Bytes().constData(), static_cast<unsigned long long>(senha.Bytes().size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw Erro(QStringLiteral("Falta memória para cifrar a senha."));
    return QByteArray(hash);
}

bool SenhaConfere(const QByteArray& hash, const SenhaDigitada& senha) {
    IniciaSodium();
    const QByteArray terminado = hash + '\0';  // the library reads up to the terminator
    return crypto_pwhash_str_verify(terminado.constData(), senha.Bytes().constData(),
                                    static_cast<unsigned long long>(senha.Bytes().size())) == 0;
}
