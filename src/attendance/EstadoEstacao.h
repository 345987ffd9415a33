#pragma once

// The station's state for the whole run, in one object: the options, the engine's alias
// table with the database component, the schedules, the holidays, the
// report filter, the users and the current user, and the pluggable services (message
// boxes, clock, folder picker, printer list, observer of the upgrade's statements).
//
// The rest of the program keeps its names for these and reaches the object through them:
// PontoOpcoes, Turnos, ListaFeriados, RelPontosPar, ListaUsuarios and UsuarioAtual are
// references to its members; DataBaseVESK(), Msg(), RelogioAtual(), UsaMensagens,
// UsaRelogio, DefineSeletorPasta, DefineListaImpressoras, ExisteImpressora,
// DefineObservadorComandos and the Aliases functions read and write it. Each is declared
// beside its type, in its own layer, and defined in EstadoEstacao.cpp, so no lower layer
// includes this header.

#include "attendance/PontoOpcoes.h"
#include "attendance/uFiltroPontos.h"
#include "attendance/uTurnos.h"
#include "settings/Mensagens.h"
#include "settings/Relogio.h"
#include "settings/uUtil.h"
#include "store/Banco.h"
#include "data/AtualizacaoVesk.h"
#include "store/uDatabase.h"
#include "users/uUsuario.h"

#include <atomic>
#include <memory>
#include <vector>

struct EstadoEstacao {
    // Services; null or empty: the default.
    Mensagens* mensagens = nullptr;  // the terminal
    Relogio* relogio = nullptr;      // the system clock
    SeletorPasta seletorPasta;       // none: the missing folder stays as it is
    ListaImpressoras impressoras;    // none: no printer is known
    ObservadorComandos observadorComandos;

    // The engine. The component is made on first use.
    RegistroMotor motor;
    std::unique_ptr<TDatabase> bancoVesk;

    TPontoOpcoes opcoes;
    std::atomic<bool> opcoesCarregadas{false};  // read by the signal handler's thread
    std::vector<std::unique_ptr<TPontoConf>> turnos;
    QList<QDate> feriados;
    TRelPontosPar filtroRelatorio;
    std::unique_ptr<TListaUsuarios> usuarios;
    TUsuario* usuarioAtual = nullptr;  // refers into usuarios
};

EstadoEstacao& EstadoDaEstacao();

// Back to the state of a station that has just started and loaded nothing: the database
// closed, no alias, the default services. Tests only (EstadoDeTeste, RelatorioTeste).
void RestauraEstadoEstacao();
