// vesk-admin: creates and fills the tables of the server system in a data folder.

#include "Comandos.h"
#include "LinhaDeComando.h"
#include "attendance/ImportaRegistro.h"
#include "settings/Erro.h"
#include "settings/Mensagens.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    // Reports are drawn with fonts, never on a screen: no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication aplicacao(argc, argv);
    try {
        // the station's name in the journal, before the station's first start
        for (const QString& falha : ImportaRegistroAntigo()) Msg().Erro(falha);
        return ExecutaComando(ArgumentosDoPrograma(argc, argv));  // argc and argv without what Qt took
    } catch (const std::exception& e) {
        Saida().flush();
        std::fprintf(stderr, "vesk-admin: %s\n", e.what());
        return 1;
    }
}
