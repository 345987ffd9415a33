// vesk-admin senha: the password with which an administrator signs in to the office
// program, typed twice at the terminal without echo.

#include "Comandos.h"
#include "Conversoes.h"
#include "LinhaDeComando.h"
#include "PastaVesk.h"
#include "SenhaCertificado.h"
#include "attendance/PontoOpcoes.h"
#include "data/AcessoGestao.h"
#include "data/SenhaDigitada.h"
#include "settings/Erro.h"
#include "store/Banco.h"

#include <array>
#include <climits>
#include <cstring>

namespace {

// The bytes typed, wiped when they go.
struct Digitado {
    std::array<char, 1024> bytes{};
    ~Digitado() { explicit_bzero(bytes.data(), bytes.size()); }
};

void Le(const char* pergunta, Digitado& digitado) {
    if (!LeSenhaDoTerminal(pergunta, digitado.bytes))
        throw Erro(QStringLiteral("Sem terminal para digitar a senha: rode o comando num terminal."));
}

// Without a folder, the one the station is configured with.
QString PastaDoComando(const LinhaDeComando& parametros) {
    if (!parametros.Posicional(1).isEmpty()) return parametros.Posicional(1);
    TPontoOpcoes opcoes;
    CarregaOpcoes(opcoes);
    return opcoes.BaseDados;
}

class Senha : public Comando {
public:
    Senha()
        : Comando(QStringLiteral("senha"),
                  QStringLiteral("Define a senha com que o administrador (categoria 1 ou 5) entra no\n"
                                 "Vozer Gestão. A senha é digitada duas vezes, sem aparecer na tela.\n"
                                 "Sem PASTA, a pasta de dados configurada na estação."),
                  {{QStringLiteral("CODIGO"), QStringLiteral("o código do usuário")},
                   {QStringLiteral("PASTA"), QStringLiteral("a pasta de dados"), true}},
                  {}) {}

protected:
    void Executa(const LinhaDeComando& parametros) const override {
        const int codigo = InteiroDe(parametros.Posicional(0), QStringLiteral("O código"), 1, INT_MAX);
        TDatabase banco;
        AbrePasta(banco, PastaDoComando(parametros));
        Digitado primeira;
        Digitado segunda;
        Le("Nova senha da Gestão: ", primeira);
        Le("Repita a senha: ", segunda);
        if (std::strcmp(primeira.bytes.data(), segunda.bytes.data()) != 0)
            throw Erro(QStringLiteral("As senhas digitadas não conferem; nada foi alterado."));
        DefineSenhaGestao(banco.conexao(), codigo, SenhaDigitada(primeira.bytes.data()), std::nullopt);
        Saida() << QStringLiteral("Senha da Gestão definida para o usuário %1.\n").arg(codigo);
    }
};

}  // namespace

const Comando& ComandoSenha() {
    static const Senha comando;
    return comando;
}
