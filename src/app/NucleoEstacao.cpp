#include "app/NucleoEstacao.h"

#include "data/EsquemaEstacao.h"

void NucleoEstacao::CarregaOpcoes() {
    ::CarregaOpcoes(opcoes);
    opcoesCarregadas_ = true;
}

bool NucleoEstacao::IniciaBaseDados() { return ::IniciaBaseDados(opcoes, banco, ambiente); }

void NucleoEstacao::IniciaPontos(const ObservadorComandos& observador) {
    CarregaFeriados(banco, escala);
    Conexao& conexao = banco.conexao();
    AtualizaBaseDados(conexao, observador);
    GaranteEsquemaEstacao(conexao);
    CarregaTurnos(banco, escala);
}

void NucleoEstacao::IniciaUsuarios(const ObservadorComandos& observador) {
    AtualizaUsuarios(banco.conexao(), observador);
    CarregaUsuarios(banco, escala, usuarios);
}
