// The station's main block: the toolkit's Portuguese texts, the application title, one
// station per desktop session, the windows in their order, then the message loop.

#include "app/AlcanceJanela.h"
#include "app/AplicacaoVozer.h"
#include "app/ComandosTeste.h"
#include "app/Diagnostico.h"
#include "app/InstanciaUnica.h"
#include "app/MensagensCaixa.h"
#include "app/SinaisEncerramento.h"
#include "app/NucleoEstacao.h"
#include "app/frPonto.h"
#include "windows/frRelPontos.h"
#include "windows/frRelPontosPar.h"
#include "settings/Versao.h"
#include "settings/uUtil.h"
#include "windows/frPasta.h"
#include "windows/frSobre.h"

#include <QPrinterInfo>
#include <QSystemTrayIcon>
#include <QTimer>

#include <cstdio>
#include <optional>

namespace {

bool TemTelaGrafica() {
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Started minimised: the X toolkits' "-iconic", as a desktop autostart entry passes it.
bool PedidoMinimizado(const QStringList& argumentos) { return argumentos.contains(QStringLiteral("-iconic")); }

// The report, filter and about windows, made ahead of their first use in this order, once
// the main window is up (the first window does not wait for them); a use that came first
// made its own. The first use takes each one and frees it, and those never used go with
// this object.
class JanelasPreparadas {
public:
    JanelasPreparadas() {
        Prepara(frmRelPontos);
        Prepara(frmRelPontosPar);
        Prepara(frmSobre);
    }
    ~JanelasPreparadas() {
        delete frmSobre.data();
        delete frmRelPontosPar.data();
        delete frmRelPontos.data();
    }
    JanelasPreparadas(const JanelasPreparadas&) = delete;
    JanelasPreparadas& operator=(const JanelasPreparadas&) = delete;

private:
    template <class Janela>
    static void Prepara(QPointer<Janela>& janela) {
        if (!janela) janela = new Janela;
    }
};

// The main window from its start-up to the end of the message loop; answers the exit code.
int ExecutaEstacao(NucleoEstacao& nucleo, AplicacaoVozer& aplicacao, InstanciaUnica& instancia,
                   Diagnostico& diagnostico, SinaisEncerramento& sinais) {
    // The end of the session or a signal ends the station also during its start-up,
    // while a box of it waits for an answer.
    TfrmPonto frmPonto(nucleo);
    const auto encerra = [&frmPonto] { frmPonto.WMQueryEndSession(); };
    QObject::connect(&sinais, &SinaisEncerramento::pedido, &frmPonto, encerra);
    QObject::connect(&aplicacao, &QGuiApplication::commitDataRequest, &frmPonto, encerra);
    frmPonto.FormCreate();
    if (frmPonto.Encerrado()) return frmPonto.CodigoFim();  // the window never shows
    std::optional<JanelasPreparadas> preparadas;
    AlcanceJanela alcance(frmPonto, instancia);
    ComandosTeste comandos(frmPonto);

    if (!PedidoMinimizado(aplicacao.arguments()))
        frmPonto.MostraJanela();
    else if (!QSystemTrayIcon::isSystemTrayAvailable())
        frmPonto.showMinimized();
    diagnostico.JanelaPronta(frmPonto);
    QTimer::singleShot(0, &frmPonto, [&preparadas] { preparadas.emplace(); });
    // An end asked for while the window came up has no loop left to end.
    return frmPonto.Encerrado() ? frmPonto.CodigoFim() : aplicacao.exec();
}

// Closed while the signal watcher still stands guard: a server that does not answer ends
// in the immediate end, as any other step of the end.
void FechaBaseDados(TDatabase& banco) {
    try {
        banco.Close();
    } catch (const std::exception&) {  // ending all the same
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (MostrouVersao(argc, argv, "vozer")) return 0;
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
    // The printer list is the toolkit's, through CUPS, which honours CUPS_SERVER.
    NucleoEstacao nucleo({SelecionaPasta, QPrinterInfo::availablePrinterNames});
    Diagnostico diagnostico;
    // With the main thread blocked, the options are kept when they were loaded, and no box
    // can be shown: their messages go to standard error.
    SinaisEncerramento sinais([&nucleo] {
        const UsaMensagens noTerminal(MensagensNoTerminal());
        if (nucleo.OpcoesCarregadas()) nucleo.SalvaOpcoes();
    });

    const int codigo = ExecutaEstacao(nucleo, aplicacao, instancia, diagnostico, sinais);
    FechaBaseDados(nucleo.banco);
    return codigo;
}
