#include "attendance/EstadoEstacao.h"

#include <utility>

// Made on first use: the references below make it while the program starts.
EstadoEstacao& EstadoDaEstacao() {
    static EstadoEstacao estado;
    return estado;
}

void RestauraEstadoEstacao() {
    EstadoEstacao& e = EstadoDaEstacao();
    e.mensagens = nullptr;
    e.relogio = nullptr;
    e.seletorPasta = {};
    e.impressoras = {};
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

TPontoOpcoes& PontoOpcoes = EstadoDaEstacao().opcoes;
std::vector<std::unique_ptr<TPontoConf>>& Turnos = EstadoDaEstacao().turnos;
QList<QDate>& ListaFeriados = EstadoDaEstacao().feriados;
TRelPontosPar& RelPontosPar = EstadoDaEstacao().filtroRelatorio;
std::unique_ptr<TListaUsuarios>& ListaUsuarios = EstadoDaEstacao().usuarios;
TUsuario*& UsuarioAtual = EstadoDaEstacao().usuarioAtual;

Mensagens& Msg() { return EstadoDaEstacao().mensagens ? *EstadoDaEstacao().mensagens : MensagensNoTerminal(); }
UsaMensagens::UsaMensagens(Mensagens& mensagens) : anterior_(std::exchange(EstadoDaEstacao().mensagens, &mensagens)) {}
UsaMensagens::~UsaMensagens() { EstadoDaEstacao().mensagens = anterior_; }

Relogio& RelogioAtual() { return EstadoDaEstacao().relogio ? *EstadoDaEstacao().relogio : RelogioDoSistema(); }
UsaRelogio::UsaRelogio(Relogio& relogio) : anterior_(std::exchange(EstadoDaEstacao().relogio, &relogio)) {}
UsaRelogio::~UsaRelogio() { EstadoDaEstacao().relogio = anterior_; }

RegistroMotor& RegistroDoMotor() { return EstadoDaEstacao().motor; }

TDatabase& DataBaseVESK() {
    std::unique_ptr<TDatabase>& banco = EstadoDaEstacao().bancoVesk;
    if (!banco) banco = std::make_unique<TDatabase>(QStringLiteral("VESK"));
    return *banco;
}

void DefineSeletorPasta(SeletorPasta seletor) { EstadoDaEstacao().seletorPasta = std::move(seletor); }
const SeletorPasta& SeletorPastaAtual() { return EstadoDaEstacao().seletorPasta; }

void DefineListaImpressoras(ListaImpressoras lista) { EstadoDaEstacao().impressoras = std::move(lista); }
bool ExisteImpressora() { return EstadoDaEstacao().impressoras && !EstadoDaEstacao().impressoras().isEmpty(); }

void DefineObservadorComandos(ObservadorComandos observador) {
    EstadoDaEstacao().observadorComandos = std::move(observador);
}
const ObservadorComandos& ObservadorComandosAtual() { return EstadoDaEstacao().observadorComandos; }
