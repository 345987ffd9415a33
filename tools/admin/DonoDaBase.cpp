#include "DonoDaBase.h"

#include "LinhaDeComando.h"
#include "data/DonoDoRegistro.h"
#include "settings/Erro.h"

QList<Opcao> OpcoesDoDono(bool exigida) {
    return {{.nome = QStringLiteral("papel-estacao"), .valor = QStringLiteral("NOME"),
             .descricao = QStringLiteral("o papel do PostgreSQL com que as estações (e, sem --papel-gestao, o escritório) se "
                                         "conectam"),
             .exigida = exigida},
            {.nome = QStringLiteral("papel-gestao"), .valor = QStringLiteral("NOME"),
             .descricao = QStringLiteral("o papel do PostgreSQL com que o escritório se conecta; sem ela o escritório usa o "
                                         "papel das estações, que fica com os direitos dele")},
            {.nome = QStringLiteral("dono"), .valor = QStringLiteral("NOME"),
             .descricao = QStringLiteral("o papel sem login dono das tabelas (criado se faltar)"),
             .padrao = DonoPadraoDoRegistro}};
}

void ConfereOpcoesDoDono(const LinhaDeComando& parametros) {
    if (!parametros.Tem(QStringLiteral("papel-gestao"))) return;
    if (!parametros.Tem(QStringLiteral("papel-estacao")))
        throw Erro(QStringLiteral("A opção --papel-gestao pede também --papel-estacao."));
    if (parametros.Valor(QStringLiteral("papel-gestao")).isEmpty())
        throw Erro(QStringLiteral("A opção --papel-gestao precisa do nome do papel."));
}

void EntregaSePedido(Conexao& conexao, const LinhaDeComando& parametros) {
    ConfereOpcoesDoDono(parametros);
    if (!parametros.Tem(QStringLiteral("papel-estacao"))) return;
    const QString dono = parametros.Valor(QStringLiteral("dono")), estacao = parametros.Valor(QStringLiteral("papel-estacao")),
                  gestao = parametros.Valor(QStringLiteral("papel-gestao"));
    EntregaAoDono(conexao, dono, estacao, gestao);
    Saida() << QStringLiteral("As tabelas pertencem ao papel \"%1\" (sem login); o papel \"%2\" só lê e acrescenta ao registro "
                              "de ponto.\n").arg(dono, estacao);
    if (!gestao.isEmpty())
        Saida() << QStringLiteral("O escritório se conecta com o papel \"%1\"; o papel \"%2\" não lê as senhas do escritório "
                                  "nem grava os seus cadastros.\n").arg(gestao, estacao);
}
