#pragma once

// What the station holds for its whole run, in one object that the main block makes and
// the windows receive: the options, the database of the data folder, the schedules and
// holidays, the users and the current user, the report filter, and what the start-up asks
// of the desktop. Its start-up runs open, upgrade, load.

#include "app/InicioBaseDados.h"
#include "attendance/PontoOpcoes.h"
#include "attendance/uFiltroPontos.h"
#include "attendance/uResumoMes.h"
#include "attendance/uTurnos.h"
#include "data/AtualizacaoVesk.h"
#include "reports/RelatorioPontos.h"
#include "store/Banco.h"
#include "attendance/uUsuario.h"

#include <atomic>

class NucleoEstacao {
public:
    explicit NucleoEstacao(AmbienteInicio ambiente = {});
    NucleoEstacao(const NucleoEstacao&) = delete;
    NucleoEstacao& operator=(const NucleoEstacao&) = delete;

    TPontoOpcoes opcoes;
    TDatabase banco;
    Escala escala;
    UsuariosEstacao usuarios;
    TRelPontosPar filtroRelatorio;
    AmbienteInicio ambiente;

    // The options from the settings file, each value that could not be read shown; from
    // then on OpcoesCarregadas answers true.
    void CarregaOpcoes();
    bool OpcoesCarregadas() const { return opcoesCarregadas_; }  // any thread may ask
    // The options into the settings file; each value that could not be written is shown.
    void SalvaOpcoes() const;

    // The printer and back-end checks, the data folder and the open of banco (see
    // IniciaBaseDados); false: the program must end.
    bool IniciaBaseDados();
    // The holidays, the upgrade of the older table layouts, the station's own tables up
    // to their version, the schedules; observador sees the upgrade's statements.
    void IniciaPontos(const ObservadorComandos& observador = {});
    // The upgrade of USUARIOS, then the user directory.
    void IniciaUsuarios(const ObservadorComandos& observador = {});

    // What the punch summary and the report windows read.
    FonteResumo Resumo() { return {banco, escala, filtroRelatorio, usuarios.atual, opcoes.IniciaMes}; }
    DadosRelatorio Relatorio() { return {banco, escala, usuarios, filtroRelatorio}; }

private:
    std::atomic<bool> opcoesCarregadas_{false};  // read by the signal handler's thread
};
