#include "Comandos.h"

#include "Ajuda.h"
#include "settings/Erro.h"

namespace {

const Comando* Chamado(const QString& nome) {
    for (const SecaoDeComandos& secao : SecoesDeComandos())
        for (const Comando* comando : secao.comandos)
            if (comando->Nome() == nome) return comando;
    return nullptr;
}

// The words of the actions of a group: "adicionar|listar|remover".
QString Acoes(const QList<const Comando*>& grupo) {
    QStringList acoes;
    for (const Comando* comando : grupo) acoes << comando->Nome().section(QLatin1Char(' '), 1);
    return acoes.join(QLatin1Char('|'));
}

}  // namespace

const QList<SecaoDeComandos>& SecoesDeComandos() {
    static const QList<SecaoDeComandos> secoes{
        {QStringLiteral("Comandos:"),
         QList<const Comando*>{&ComandoAjuda(), &ComandoCriar()} + ComandosUsuario() + ComandosTurno() + ComandosFeriado() +
             QList<const Comando*>{&ComandoImportarUsuarios(), &ComandoDemo(), &ComandoListar(), &ComandoRelatorio(), &ComandoSenha()}},
        {QStringLiteral("Registro de ponto (cada alteração fica no registro, com NSR e cadeia de hash):"),
         ComandosEmpregador() + ComandosEmpregado() +
             QList<const Comando*>{&ComandoImportarEmpregados(), &ComandoAfd(), &ComandoAej(), &ComandoEspelho(), &ComandoVerificar(), &ComandoComprovantes(),
                                   &ComandoDiarioNovo(), &ComandoProprietario(), &ComandoFila()}},
        {QStringLiteral("Tratamento do ponto (acrescenta às marcações feitas, nunca as altera):"), ComandosTratamento()},
    };
    return secoes;
}

QList<const Comando*> ComandosChamados(const QString& nome) {
    if (const Comando* comando = Chamado(nome)) return {comando};
    QList<const Comando*> grupo;
    for (const SecaoDeComandos& secao : SecoesDeComandos())
        for (const Comando* comando : secao.comandos)
            if (comando->Nome().startsWith(nome + QLatin1Char(' '))) grupo << comando;
    if (grupo.isEmpty())
        throw Erro(QStringLiteral("Comando desconhecido: \"%1\". Use \"vesk-admin ajuda\" para ver os comandos.").arg(nome));
    return grupo;
}

int ExecutaComando(const QStringList& argumentos) {
    if (argumentos.isEmpty()) {
        Saida() << AjudaGeral();
        return 1;
    }
    const QString nome = PedidoDeAjuda(argumentos.first()) ? ComandoAjuda().Nome() : argumentos.first();
    const QList<const Comando*> chamados = ComandosChamados(nome);
    const Comando* comando = chamados.first();
    int palavras = 1;
    if (comando->Nome() != nome) {  // a group: its second word is the action
        if (PedidoDeAjuda(argumentos.value(1))) return ExecutaComando({ComandoAjuda().Nome(), nome});
        comando = Chamado(nome + QLatin1Char(' ') + argumentos.value(1));
        if (!comando)
            throw Erro(QStringLiteral("Use \"vesk-admin %1 %2 PASTA ...\" (veja vesk-admin ajuda).").arg(nome, Acoes(chamados)));
        palavras = 2;
    }
    comando->Roda(argumentos.mid(palavras));
    Saida().flush();
    return 0;
}
