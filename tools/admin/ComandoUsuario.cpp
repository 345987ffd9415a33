// vesk-admin usuario adicionar|listar|remover PASTA ...

#include "Argumentos.h"
#include "Cadastros.h"
#include "Comandos.h"
#include "Conversoes.h"
#include "Descricoes.h"
#include "ImportaUsuarios.h"
#include "NomesConfundidos.h"
#include "PastaVesk.h"
#include "data/RepositorioUsuarios.h"

#include <climits>

namespace {

void Adiciona(const Argumentos& args) {
    LinhaUsuario novo;
    for (const QString& campo : CamposUsuario())
        if (args.Tem(campo)) PreencheCampoUsuario(novo.usuario, campo, args.Valor(campo));
    const QStringList avisos = AdicionaUsuarios({novo});
    Saida() << QStringLiteral("Usuário %1 (%2) adicionado.\n").arg(QString::number(novo.usuario.Codigo), novo.usuario.Nome);
    MostraAvisos(avisos);
}

void Lista() {
    const std::vector<TUsuario> usuarios = RepositorioUsuarios(BaseVesk(), DetectaLayout()).LeTodos();
    Saida() << QStringLiteral("%1 usuário(s)\n").arg(usuarios.size());
    for (const QString& linha : LinhasUsuarios(usuarios)) Saida() << linha << '\n';
    MostraAvisos(AvisosDosUsuarios(usuarios));
}

void Remove(const Argumentos& args) {
    const int codigo = InteiroDe(args.Posicional(1, QStringLiteral("o código do usuário")), QStringLiteral("O código"), 1, INT_MAX);
    RemoveUsuario(codigo, args.Tem(QStringLiteral("com-pontos")));
    Saida() << QStringLiteral("Usuário %1 removido.\n").arg(codigo);
}

}  // namespace

void ComandoUsuario(const QStringList& argumentos) {
    const QString acao = AcaoDe(argumentos, QStringLiteral("usuario"));
    const bool adicionar = acao == QStringLiteral("adicionar");
    const Argumentos args(argumentos.mid(1), adicionar ? CamposUsuario() : QStringList(),
                          acao == QStringLiteral("remover") ? QStringList{QStringLiteral("com-pontos")} : QStringList());
    AbrePasta(args.Posicional(0, QStringLiteral("a pasta de dados")));
    args.LimitaPosicionais(acao == QStringLiteral("remover") ? 2 : 1);
    if (adicionar) Adiciona(args);
    else if (acao == QStringLiteral("listar")) Lista();
    else Remove(args);
}
