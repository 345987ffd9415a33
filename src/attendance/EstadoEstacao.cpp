#include "attendance/EstadoEstacao.h"

#include "attendance/uFiltroPontos.h"
#include "attendance/uPontos.h"
#include "users/uUsuario.h"

void LimpaEstadoEstacao() {
    Turnos.clear();
    ListaFeriados.clear();
    UsuarioAtual = nullptr;
    ListaUsuarios.reset();
    RelPontosPar = TRelPontosPar();
    PontoOpcoes = TPontoOpcoes();
}
