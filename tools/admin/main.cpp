// vesk-admin: creates and fills the tables of the server system in a data folder.

#include "Comandos.h"
#include "LinhaDeComando.h"
#include "attendance/ImportaRegistro.h"
#include "settings/Erro.h"
#include "settings/Falhas.h"
#include "settings/Versao.h"

#include <QGuiApplication>
#include <cstdio>

namespace {

// Qt's own warnings ("QStandardPaths: XDG_RUNTIME_DIR not set..." under sudo) are in
// English: said to be the library's.
void MensagemDoQt(QtMsgType, const QMessageLogContext&, const QString& mensagem) {
    std::fprintf(stderr, "vesk-admin: aviso da biblioteca Qt: %s\n", qPrintable(mensagem));
}

}  // namespace

int main(int argc, char** argv) {
    if (MostrouVersao(argc, argv, "vesk-admin")) return 0;
    // Reports are drawn with fonts, never on a screen: no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(MensagemDoQt);
    QGuiApplication aplicacao(argc, argv);
    try {
        // the station's name in the journal, before the station's first start
        MostraFalhas(ImportaRegistroAntigo());
        return ExecutaComando(ArgumentosDoPrograma(argc, argv));  // argc and argv without what Qt took
    } catch (const std::exception& e) {
        Saida().flush();
        std::fprintf(stderr, "vesk-admin: %s\n", e.what());
        return 1;
    }
}
