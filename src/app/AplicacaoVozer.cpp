#include "app/AplicacaoVozer.h"

#include "settings/Erro.h"
#include "settings/Mensagens.h"


AplicacaoVozer::AplicacaoVozer(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("vozer"));
    setQuitOnLastWindowClosed(false);  // the station lives on in the tray with no window shown
}

bool AplicacaoVozer::notify(QObject* destino, QEvent* evento) {
    try {
        return QApplication::notify(destino, evento);
    } catch (const std::exception& erro) {
        MostraExcecao(erro);
        return false;
    }
}

void MostraExcecao(const std::exception& erro) { Msg().Erro(MensagemDe(erro)); }
