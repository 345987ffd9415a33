#include "attendance/InicioDosDados.h"

#include "attendance/uTurnos.h"
#include "data/AtualizacaoVesk.h"
#include "data/EsquemaEstacao.h"
#include "store/Banco.h"
#include "attendance/uUsuario.h"

void IniciaPontos() {
    CarregaFeriados();
    Conexao& conexao = DataBaseVESK().conexao();
    AtualizaBaseDados(conexao);
    GaranteEsquemaEstacao(conexao);
    CarregaTurnos();
}

void IniciaUsuarios() {
    AtualizaUsuarios(DataBaseVESK().conexao());
    CarregaUsuarios();
}
