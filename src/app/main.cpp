// The station's main block: the toolkit's Portuguese texts, the application title, one
// station per desktop session, the windows in their order, then the message loop.

#include "AlcanceJanela.h"
#include "AplicacaoVozer.h"
#include "ComandosTeste.h"
#include "Diagnostico.h"
#include "InstanciaUnica.h"
#include "MensagensCaixa.h"
#include "SinaisEncerramento.h"
#include "attendance/PontoOpcoes.h"
#include "frPonto.h"
#include "reports/frRelPontos.h"
#include "reports/frRelPontosPar.h"
#include "store/uDatabase.h"
#include "windows/frPasta.h"
#include "windows/frSobre.h"

#include <QSystemTrayIcon>

#include <cstdio>

namespace {

bool TemTelaGrafica() {
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Started minimised: the X toolkits' "-iconic", as a desktop autostart entry passes it.
bool PedidoMinimizado(const QStringList& argumentos) { return argumentos.contains(QStringLiteral("-iconic")); }

}  // namespace

int main(int argc, char** argv) {
    if (!TemTelaGrafica()) {
        std::fputs("Vozer: nenhuma tela gráfica encontrada (DISPLAY e WAYLAND_DISPLAY vazias).\n"
                   "Inicie o Vozer numa sessão gráfica do desktop.\n",
                   stderr);
        return 1;
    }
    EscolhePlataforma();
    AplicacaoVozer aplicacao(argc, argv);
    InstalaTraducao(aplicacao);

    InstanciaUnica instancia;
    if (!instancia.Assume(qEnvironmentVariable("XDG_ACTIVATION_TOKEN")))
        return 0;  // the running station came to the front

    MensagensCaixa caixas;
    const UsaMensagens usaCaixas(caixas);
    DefineSeletorPasta(SelecionaPasta);
    Diagnostico diagnostico;
    // With the main thread blocked, the options are kept when they were loaded, and no box
    // can be shown: their messages go to standard error.
    SinaisEncerramento sinais([] {
        const UsaMensagens noTerminal(MensagensNoTerminal());
        if (OpcoesCarregadas()) SalvaOpcoesRegistro();
    });

    // The end of the session or a signal ends the station also during its start-up,
    // while a box of it waits for an answer.
    frmPonto = new TfrmPonto;
    QObject::connect(&sinais, &SinaisEncerramento::pedido, frmPonto, [] { frmPonto->WMQueryEndSession(); });
    QObject::connect(&aplicacao, &QGuiApplication::commitDataRequest, frmPonto,
                     [] { frmPonto->WMQueryEndSession(); });
    frmPonto->FormCreate();
    frmRelPontos = new TfrmRelPontos;
    frmRelPontosPar = new TfrmRelPontosPar;
    frmSobre = new TfrmSobre;
    AlcanceJanela alcance(*frmPonto, instancia);
    ComandosTeste comandos(*frmPonto);

    if (!PedidoMinimizado(aplicacao.arguments()))
        frmPonto->MostraJanela();
    else if (!QSystemTrayIcon::isSystemTrayAvailable())
        frmPonto->showMinimized();
    diagnostico.JanelaPronta(*frmPonto);

    const int codigo = aplicacao.exec();
    delete frmSobre;
    delete frmRelPontosPar;
    delete frmRelPontos;
    delete frmPonto;
    return codigo;
}
