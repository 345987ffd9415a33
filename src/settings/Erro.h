#pragma once

#include <QString>
#include <stdexcept>

// The one kind of error the station raises: a Portuguese message, kept as UTF-8.
class Erro : public std::runtime_error {
public:
    explicit Erro(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

// The message of any caught error, as the boxes show it.
inline QString MensagemDe(const std::exception& e) { return QString::fromUtf8(e.what()); }
