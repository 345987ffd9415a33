#pragma once

// The wait a wrong password costs before the next try: base after the first, then twice
// the wait before, up to teto; a sign-in that succeeds starts it again. Tests give a base
// of 0.

#include <QtGlobal>

class AtrasoDeEntrada {
public:
    explicit AtrasoDeEntrada(qint64 baseMs = 1000, qint64 tetoMs = 30000) : base_(baseMs), teto_(tetoMs) {}

    qint64 Falhou();  // the wait, in milliseconds, after one more failure
    void Zera() { falhas_ = 0; }

private:
    qint64 base_;
    qint64 teto_;
    int falhas_ = 0;
};
