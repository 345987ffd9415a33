// vesk-admin usuario adicionar|listar|remover: the users of USUARIOS.

#include "Cadastros.h"
#include "Comandos.h"
#include "Conversoes.h"
#include "Descricoes.h"
#include "ImportaUsuarios.h"
#include "LinhaDeComando.h"
#include "NomesConfundidos.h"
#include "PastaVesk.h"
#include "data/EsquemaVesk.h"
#include "store/Banco.h"
#include "data/RepositorioUsuarios.h"

#include <climits>

namespace {

// Its options are the columns of the CSV file (CamposUsuario), read the same way.
class Adicionar : public Comando {
public:
    Adicionar()
        : Comando(QStringLiteral("usuario adicionar"),
                  QStringLiteral("Adiciona um usuário a USUARIOS. Recusa um nome que a estação não distingue do\n"
                                 "nome de outro usuário (o mesmo em maiúsculas, acentos incluídos).\n"
                                 "Tipo: 0 nenhum, 1 VESK, ponto e outro sistema, 2 ponto e outro sistema,\n"
                                 "3 só VESK, 4 só ponto (1, 2 e 4 marcam ponto). Categoria: 0 nenhuma,\n"
                                 "1 administrador, 2 supervisor, 3 operador, 4 consulta, 5 master."),
                  {ArgumentoPasta()},
                  {{.nome = QStringLiteral("codigo"), .valor = QStringLiteral("N"),
                    .descricao = QStringLiteral("o código do usuário"), .exigida = true},
                   {.nome = QStringLiteral("nome"), .valor = QStringLiteral("\"NOME\""),
                    .descricao = QStringLiteral("o nome, como a lista da estação o mostra"), .exigida = true},
                   {.nome = QStringLiteral("login"), .valor = QStringLiteral("L"), .descricao = QStringLiteral("o login")},
                   {.nome = QStringLiteral("categoria"), .valor = QStringLiteral("0-5"),
                    .descricao = QStringLiteral("a categoria (padrão 0)")},
                   {.nome = QStringLiteral("tipo"), .valor = QStringLiteral("0-4"), .descricao = QStringLiteral("o tipo (padrão 1)")},
                   {.nome = QStringLiteral("ramal"), .valor = QStringLiteral("N"),
                    .descricao = QStringLiteral("o ramal, de 0 a 32767 (padrão 0)")},
                   {.nome = QStringLiteral("contato"), .valor = QStringLiteral("sim|não"),
                    .descricao = QStringLiteral("se é contato (padrão não)")},
                   {.nome = QStringLiteral("usuario"), .valor = QStringLiteral("N"),
                    .descricao = QStringLiteral("o número de usuário (padrão 0)")},
                   {.nome = QStringLiteral("turno"), .valor = QStringLiteral("N"),
                    .descricao = QStringLiteral("o turno de PONTOCONF (sem ele, nenhum)")}}) {}

protected:
    void Executa(const LinhaDeComando& parametros) const override {
        TDatabase banco;
        AbrePasta(banco, parametros.Posicional(0));
        Conexao& conexao = banco.conexao();
        LinhaUsuario novo;
        for (const Opcao& opcao : Opcoes())
            if (parametros.Tem(opcao.nome)) PreencheCampoUsuario(novo.usuario, opcao.nome, parametros.Valor(opcao.nome));
        const QStringList avisos = AdicionaUsuarios(conexao, {novo});
        Saida() << QStringLiteral("Usuário %1 (%2) adicionado.\n").arg(QString::number(novo.usuario.Codigo), novo.usuario.Nome);
        MostraAvisos(avisos);
    }
};

class Listar : public Comando {
public:
    Listar()
        : Comando(QStringLiteral("usuario listar"),
                  QStringLiteral("Lista os usuários e aponta os nomes que a estação não distingue."), {ArgumentoPasta()}, {}) {}

protected:
    void Executa(const LinhaDeComando& parametros) const override {
        TDatabase banco;
        AbrePasta(banco, parametros.Posicional(0));
        Conexao& conexao = banco.conexao();
        const std::vector<TUsuario> usuarios = RepositorioUsuarios(conexao, DetectaLayout(conexao)).LeTodos();
        Saida() << QStringLiteral("%1 usuário(s)\n").arg(usuarios.size());
        for (const QString& linha : LinhasUsuarios(usuarios)) Saida() << linha << '\n';
        MostraAvisos(AvisosDosUsuarios(usuarios));
    }
};

class Remover : public Comando {
public:
    Remover()
        : Comando(QStringLiteral("usuario remover"), QStringLiteral("Remove um usuário de USUARIOS."),
                  {ArgumentoPasta(), {QStringLiteral("CODIGO"), QStringLiteral("o código do usuário")}},
                  {{.nome = QStringLiteral("com-pontos"),
                    .descricao = QStringLiteral("remove também as suas marcações (sem isto, um usuário com marcações fica)")}}) {}

protected:
    void Executa(const LinhaDeComando& parametros) const override {
        TDatabase banco;
        AbrePasta(banco, parametros.Posicional(0));
        Conexao& conexao = banco.conexao();
        const int codigo = InteiroDe(parametros.Posicional(1), QStringLiteral("O código"), 1, INT_MAX);
        RemoveUsuario(conexao, codigo, parametros.Tem(QStringLiteral("com-pontos")));
        Saida() << QStringLiteral("Usuário %1 removido.\n").arg(codigo);
    }
};

}  // namespace

QList<const Comando*> ComandosUsuario() {
    static const Adicionar adicionar;
    static const Listar listar;
    static const Remover remover;
    return {&adicionar, &listar, &remover};
}
