#include "app/CredencialPar.h"

#include <sys/socket.h>
#include <unistd.h>

bool ParDoMesmoUsuario(qintptr descritor) {
    struct ucred credencial {};
    socklen_t tamanho = sizeof credencial;
    if (descritor < 0 || getsockopt(int(descritor), SOL_SOCKET, SO_PEERCRED, &credencial, &tamanho) != 0 ||
        tamanho != sizeof credencial)
        return false;
    return credencial.uid == geteuid();
}
