#include "attendance/EstadoEstacao.h"

#include <utility>

// Made on first use: the references below make it while the program starts.
EstadoEstacao& Estacao() {
    static EstadoEstacao estado;
    return estado;
}

void RestauraEstadoEstacao() {
    EstadoEstacao& e = Estacao();
    e.mensagens = nullptr;
    e.relogio = nullptr;
    e.seletorPasta = {};
    e.observadorComandos = {};
    if (e.bancoVesk) e.bancoVesk->Close();
    e.motor.aliases.clear();
    e.opcoes = TPontoOpcoes();
    e.opcoesCarregadas = false;
    e.turnos.clear();
    e.feriados.clear();
    e.filtroRelatorio = TRelPontosPar();
    e.usuarioAtual = nullptr;
    e.usuarios.reset();
}

TPontoOpcoes& PontoOpcoes = Estacao().opcoes;
std::vector<std::unique_ptr<TPontoConf>>& Turnos = Estacao().turnos;
QStringList& ListaFeriados = Estacao().feriados;
TRelPontosPar& RelPontosPar = Estacao().filtroRelatorio;
std::unique_ptr<TListaUsuarios>& ListaUsuarios = Estacao().usuarios;
TUsuario*& UsuarioAtual = Estacao().usuarioAtual;

Mensagens& Msg() { return Estacao().mensagens ? *Estacao().mensagens : MensagensNoTerminal(); }
UsaMensagens::UsaMensagens(Mensagens& mensagens) : anterior_(std::exchange(Estacao().mensagens, &mensagens)) {}
UsaMensagens::~UsaMensagens() { Estacao().mensagens = anterior_; }

Relogio& RelogioAtual() { return Estacao().relogio ? *Estacao().relogio : RelogioDoSistema(); }
UsaRelogio::UsaRelogio(Relogio& relogio) : anterior_(std::exchange(Estacao().relogio, &relogio)) {}
UsaRelogio::~UsaRelogio() { Estacao().relogio = anterior_; }

RegistroMotor& RegistroDoMotor() { return Estacao().motor; }

TDatabase& DataBaseVESK() {
    std::unique_ptr<TDatabase>& banco = Estacao().bancoVesk;
    if (!banco) banco = std::make_unique<TDatabase>(QStringLiteral("BASEVESK"), QStringLiteral("VESK"));
    return *banco;
}

void DefineSeletorPasta(SeletorPasta seletor) { Estacao().seletorPasta = std::move(seletor); }
const SeletorPasta& SeletorPastaAtual() { return Estacao().seletorPasta; }

void DefineObservadorComandos(ObservadorComandos observador) { Estacao().observadorComandos = std::move(observador); }
const ObservadorComandos& ObservadorComandosAtual() { return Estacao().observadorComandos; }
