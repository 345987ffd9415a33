#pragma once

// The password of the certificate: the first line of a file, or typed at the terminal without
// echo; never from the command line. Its bytes are wiped when it goes, and meanwhile the
// process cannot be dumped.

#include "ProcessoSemDump.h"

#include <QString>
#include <array>

class SenhaCertificado {
public:
    ~SenhaCertificado();
    SenhaCertificado(const SenhaCertificado&) = delete;
    SenhaCertificado& operator=(const SenhaCertificado&) = delete;

    const char* Texto() const { return bytes_.data(); }

private:
    explicit SenhaCertificado(const QString& arquivoSenha);
    friend SenhaCertificado LeSenhaCertificado(const QString& arquivoSenha);

// One line typed at the terminal without echo after pergunta, with the same care for the
// echo; false when there is no terminal.
bool LeSenhaDoTerminal(const char* pergunta, std::array<char, 1024>& bytes);

    ProcessoSemDump semDump_;
    std::array<char, 1024> bytes_{};
};

// From the first line of arquivoSenha when given, with a warning on standard error when
// others than its owner may read it; else typed at the terminal, whose echo comes back
// even when SIGINT, SIGTERM or SIGHUP ends the program at the prompt. Raises Erro when
// neither is possible.
SenhaCertificado LeSenhaCertificado(const QString& arquivoSenha);

// One line typed at the terminal without echo after pergunta, with the same care for the
// echo; false when there is no terminal.
bool LeSenhaDoTerminal(const char* pergunta, std::array<char, 1024>& bytes);
