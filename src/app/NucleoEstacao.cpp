#include "app/NucleoEstacao.h"

#include "data/EsquemaEstacao.h"
#include "settings/Falhas.h"
#include "settings/Mensagens.h"

namespace {

void AvisaAtualizacaoConcluida() { Msg().Informacao(TextoAtualizacaoConcluida); }

}  // namespace

NucleoEstacao::NucleoEstacao(AmbienteInicio ambiente) : ambiente(std::move(ambiente)) {
    banco.AoAvisar([](const QString& aviso) { Msg().Aviso(aviso); });
}

void NucleoEstacao::CarregaOpcoes() {
    const QStringList falhas = ::CarregaOpcoes(opcoes);
    opcoesCarregadas_ = true;
    MostraFalhas(falhas);
}

void NucleoEstacao::SalvaOpcoes() const { MostraFalhas(SalvaOpcoesRegistro(opcoes)); }

bool NucleoEstacao::IniciaBaseDados() { return ::IniciaBaseDados(opcoes, banco, ambiente); }

// Without its holidays the station goes on: a failure to read them is shown, not fatal.
void NucleoEstacao::IniciaPontos(const ObservadorComandos& observador) {
    MostraErroDe([this] { CarregaFeriados(banco, escala); });
    Conexao& conexao = banco.conexao();
    AtualizaBaseDados(conexao, AvisaAtualizacaoConcluida, observador);
    GaranteEsquemaEstacao(conexao);
    CarregaTurnos(banco, escala);
}

void NucleoEstacao::IniciaUsuarios(const ObservadorComandos& observador) {
    AtualizaUsuarios(banco.conexao(), AvisaAtualizacaoConcluida, observador);
    CarregaUsuarios(banco, escala, usuarios);
}
