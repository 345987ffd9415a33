// vesk-admin: creates and fills the tables of the server system in a data folder.

#include "Comandos.h"
#include "settings/Erro.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication aplicacao(argc, argv);
    try {
        return ExecutaComando(aplicacao.arguments().mid(1));
    } catch (const std::exception& e) {
        Saida().flush();
        std::fprintf(stderr, "vesk-admin: %s\n", e.what());
        return 1;
    }
}
