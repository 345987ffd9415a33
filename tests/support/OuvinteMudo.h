#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// A TCP port on the loopback that completes the handshake (the kernel does) and never
// answers: no accept, no byte.
class OuvinteMudo {
public:
    OuvinteMudo() {
        soquete_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in endereco{};
        endereco.sin_family = AF_INET;
        endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t tamanho = sizeof endereco;
        if (::bind(soquete_, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) == 0 && ::listen(soquete_, 16) == 0 &&
            ::getsockname(soquete_, reinterpret_cast<sockaddr*>(&endereco), &tamanho) == 0)
            porta_ = ntohs(endereco.sin_port);
    }
    ~OuvinteMudo() { ::close(soquete_); }
    int Porta() const { return porta_; }

private:
    int soquete_ = -1;
    int porta_ = 0;
};
