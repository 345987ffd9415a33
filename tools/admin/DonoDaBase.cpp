#include "DonoDaBase.h"

#include "LinhaDeComando.h"
#include "data/DonoDoRegistro.h"

QList<Opcao> OpcoesDoDono(bool exigida) {
    return {{.nome = QStringLiteral("papel-estacao"), .valor = QStringLiteral("NOME"),
             .descricao = QStringLiteral("o papel do PostgreSQL com que as estações e o escritório se conectam"),
             .exigida = exigida},
            {.nome = QStringLiteral("dono"), .valor = QStringLiteral("NOME"),
             .descricao = QStringLiteral("o papel sem login dono das tabelas (criado se faltar)"),
             .padrao = DonoPadraoDoRegistro}};
}

void EntregaSePedido(Conexao& conexao, const LinhaDeComando& parametros) {
    if (!parametros.Tem(QStringLiteral("papel-estacao"))) return;
    const QString dono = parametros.Valor(QStringLiteral("dono")), estacao = parametros.Valor(QStringLiteral("papel-estacao"));
    EntregaAoDono(conexao, dono, estacao);
    Saida() << QStringLiteral("As tabelas pertencem ao papel \"%1\" (sem login); o papel \"%2\" só lê e acrescenta ao registro "
                              "de ponto.\n").arg(dono, estacao);
}
