// vozer-gestao [PASTA]: the clerk's office program on a data folder, by default the one the
// station is configured with; the periods of the Mês tab follow the station's options.

#include "PastaVesk.h"
#include "attendance/PontoOpcoes.h"
#include "office/MensagensGestao.h"
#include "office/SessaoGestao.h"
#include "settings/Falhas.h"
#include "settings/Traducao.h"
#include "settings/Versao.h"
#include "store/Banco.h"

#include <QApplication>

int main(int argc, char** argv) {
    if (MostrouVersao(argc, argv, "vozer-gestao")) return 0;
    QApplication app(argc, argv);
    InstalaTraducao(app);
    QApplication::setApplicationDisplayName(TituloGestao);
    MensagensGestao mensagens;
    const UsaMensagens usaMensagens(mensagens);
    QString pasta = QApplication::arguments().value(1);
    TPontoOpcoes opcoes;  // the month's period (IniciaMes) always; the folder when none is named
    const QStringList falhas = CarregaOpcoes(opcoes);
    if (pasta.isEmpty()) {
        for (const QString& falha : falhas) Msg().Aviso(falha);
        pasta = opcoes.BaseDados;
    }
    TDatabase banco;
    if (!MostraErroDe([&] { AbrePasta(banco, pasta); })) return 1;
    return ExecutaSessoes(banco, AtrasoDeEntrada(), opcoes.IniciaMes);
}
