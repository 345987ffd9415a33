#include "app/PastaPrivada.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

bool PastaSoDoUsuario(const QString& caminho) {
    struct stat dados {};
    if (caminho.isEmpty() || lstat(QFile::encodeName(caminho).constData(), &dados) != 0) return false;
    return S_ISDIR(dados.st_mode) && dados.st_uid == geteuid() && (dados.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

QString PastaDeExecucao() {
    const QString pasta = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return PastaSoDoUsuario(pasta) ? pasta : QString();
}
