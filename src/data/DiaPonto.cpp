#include "data/DiaPonto.h"

QString ColunaDaMarcacao(MarcacaoDoDia marcacao) {
    static const QString colunas[QuantidadeMarcacoes] = {
        QStringLiteral("ENTRADA1"), QStringLiteral("SAIDA1"), QStringLiteral("ENTRADA2"),
        QStringLiteral("SAIDA2"),   QStringLiteral("EXTRA1"), QStringLiteral("EXTRA2")};
    return colunas[static_cast<int>(marcacao)];
}
