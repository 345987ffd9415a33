#include "data/DiaPonto.h"

namespace {

constexpr qint64 DiaPonto::*Campos[QuantidadeMarcacoes] = {&DiaPonto::Entrada1, &DiaPonto::Saida1, &DiaPonto::Entrada2,
                                                           &DiaPonto::Saida2,   &DiaPonto::Extra1, &DiaPonto::Extra2};

}  // namespace

QString ColunaDaMarcacao(MarcacaoDoDia marcacao) {
    static const QString colunas[QuantidadeMarcacoes] = {
        QStringLiteral("ENTRADA1"), QStringLiteral("SAIDA1"), QStringLiteral("ENTRADA2"),
        QStringLiteral("SAIDA2"),   QStringLiteral("EXTRA1"), QStringLiteral("EXTRA2")};
    return colunas[static_cast<int>(marcacao)];
}

qint64& DiaPonto::HoraDe(MarcacaoDoDia marcacao) { return this->*Campos[static_cast<int>(marcacao)]; }

qint64 DiaPonto::HoraDe(MarcacaoDoDia marcacao) const { return this->*Campos[static_cast<int>(marcacao)]; }
