#pragma once

// A password as typed for the office: its UTF-8 bytes, wiped when it goes; and its
// argon2id hash (libsodium, interactive limits). The password is never logged or shown.

#include <QByteArray>
#include <QString>

class SenhaDigitada {
public:
    explicit SenhaDigitada(const QString& texto);
    explicit SenhaDigitada(const char* utf8);  // up to its terminator
    ~SenhaDigitada();
    SenhaDigitada(const SenhaDigitada&) = delete;
    SenhaDigitada& operator=(const SenhaDigitada&) = delete;

    bool Vazia() const { return bytes_.isEmpty(); }
    const QByteArray& Bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

// The hash in libsodium's string form ("$argon2id$v=19$..."). Raises Erro when the
// library cannot start or the memory is not there.
QByteArray HashDaSenha(const SenhaDigitada& senha);
// False too for a hash that is not one.
bool SenhaConfere(const QByteArray& hash, const SenhaDigitada& senha);
