/*
 * Describes the two date options and reads them back through DataDaOpcao, which raises Erro for a
 * bad date before the two are compared.
 */
#include "PeriodoDaLinha.h"

#include "OpcoesRegistro.h"
#include "settings/Erro.h"

QList<Opcao> OpcoesPeriodo() {
    return {{.nome = QStringLiteral("de"), .valor = QStringLiteral("DD/MM/AAAA"),
             .descricao = QStringLiteral("o primeiro dia do período"), .exigida = true},
            {.nome = QStringLiteral("ate"), .valor = QStringLiteral("DD/MM/AAAA"),
             .descricao = QStringLiteral("o último dia do período"), .exigida = true}};
}

QPair<QDate, QDate> PeriodoDaLinha(const LinhaDeComando& parametros) {
    const QDate inicio = DataDaOpcao(parametros, QStringLiteral("de")), fim = DataDaOpcao(parametros, QStringLiteral("ate"));
    // Equal dates pass: 05/03/2024 in both options is a period of one day.
    if (fim < inicio) throw Erro(QStringLiteral("A data de --ate vem antes da de --de."));
    return {inicio, fim};
}
