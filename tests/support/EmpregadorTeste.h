#pragma once

// The employer of the legal-record fixtures: a bakery by CNPJ, its program registered, the
// responsible's CPF valid.

#include "record/Empregador.h"

inline Empregador PadariaDeTeste() {
    Empregador e;
    e.documento = QStringLiteral("11222333000181");
    e.nome = QStringLiteral("Padaria São João Ltda");
    e.local = QStringLiteral("Rua das Flores, 100 - Recife/PE");
    e.registroPrograma = QStringLiteral("12345678901234567");
    e.documentoDesenvolvedor = QStringLiteral("11444777000161");
    e.cpfResponsavel = QStringLiteral("52998224725");
    return e;
}
