#include "SinaisEncerramento.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int tubo[2] = {-1, -1};
constexpr int SinaisTratados[] = {SIGTERM, SIGHUP, SIGINT};

void AoSinal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t escrito = ::write(tubo[0], &byte, 1);
}

void Trata(void (*tratador)(int)) {
    struct sigaction acao = {};
    acao.sa_handler = tratador;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    for (const int sinal : SinaisTratados) sigaction(sinal, &acao, nullptr);
}

}  // namespace

SinaisEncerramento::SinaisEncerramento(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, tubo) != 0) return;
    aviso_ = new QSocketNotifier(tubo[1], QSocketNotifier::Read, this);
    connect(aviso_, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        while (::read(tubo[1], bytes, sizeof bytes) > 0) {}
        emit pedido();
    });
    Trata(AoSinal);
}

SinaisEncerramento::~SinaisEncerramento() {
    if (!aviso_) return;
    Trata(SIG_DFL);
    ::close(tubo[0]);
    ::close(tubo[1]);
    tubo[0] = tubo[1] = -1;
}
