#include "app/SinaisEncerramento.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

int tubo[2] = {-1, -1};  // [0] written by the handler, [1] read by the watcher
constexpr char ByteSinal = 1, ByteFim = 0;
constexpr int SinaisTratados[] = {SIGTERM, SIGHUP, SIGINT};
constexpr auto PrazoDoFimNormal = 1000ms;
constexpr auto PrazoDoFimImediato = 700ms;

void AoSinal(int) {
    const int erro = errno;
    [[maybe_unused]] const ssize_t escrito = ::write(tubo[0], &ByteSinal, 1);
    errno = erro;
}

void Trata(void (*tratador)(int)) {
    struct sigaction acao = {};
    acao.sa_handler = tratador;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    for (const int sinal : SinaisTratados) sigaction(sinal, &acao, nullptr);
}

// Waits for a byte until limite (none: for ever); answers it, or -1 when the time ran out.
int EsperaByte(std::optional<std::chrono::steady_clock::time_point> limite = std::nullopt) {
    for (;;) {
        int prazoMs = -1;
        if (limite)
            prazoMs = static_cast<int>(std::max<long long>(
                std::chrono::duration_cast<std::chrono::milliseconds>(*limite - std::chrono::steady_clock::now()).count(), 0));
        pollfd leitura{tubo[1], POLLIN, 0};
        const int pronto = ::poll(&leitura, 1, prazoMs);
        if (pronto < 0 && errno == EINTR) continue;
        if (pronto <= 0) return -1;
        char byte = ByteFim;
        const ssize_t lido = ::read(tubo[1], &byte, 1);
        if (lido < 0 && errno == EINTR) continue;
        return lido == 1 ? byte : ByteFim;
    }
}

}  // namespace

SinaisEncerramento::SinaisEncerramento(std::function<void()> fimImediato, QObject* parent)
    : QObject(parent), fimImediato_(std::move(fimImediato)) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, tubo) != 0) return;
    vigia_ = std::thread([this] { Vigia(); });
    Trata(AoSinal);
}

SinaisEncerramento::~SinaisEncerramento() {
    if (!vigia_.joinable()) return;
    Trata(SIG_DFL);
    [[maybe_unused]] const ssize_t escrito = ::write(tubo[0], &ByteFim, 1);
    vigia_.join();
    ::close(tubo[0]);
    ::close(tubo[1]);
    tubo[0] = tubo[1] = -1;
}

void SinaisEncerramento::Vigia() {
    for (;;) {
        const int byte = EsperaByte();
        if (byte == ByteFim) return;
        if (byte != ByteSinal) continue;
        emit pedido();  // queued to the receivers on the main thread
        int seguinte;
        const auto limite = std::chrono::steady_clock::now() + PrazoDoFimNormal;
        do {  // further signals change nothing while the end is on its way
            seguinte = EsperaByte(limite);
            if (seguinte == ByteFim) return;
        } while (seguinte == ByteSinal);
        EncerraSemOLacoDeEventos();
    }
}

// The main thread is blocked: what the end keeps is done here, for as long as the
// deadline allows, and the process ends.
void SinaisEncerramento::EncerraSemOLacoDeEventos() {
    auto feito = std::make_shared<std::promise<void>>();
    std::future<void> fim = feito->get_future();
    std::thread([trabalho = fimImediato_, feito] {
        try {
            if (trabalho) trabalho();
        } catch (...) {  // ending all the same
        }
        feito->set_value();
    }).detach();
    fim.wait_for(PrazoDoFimImediato);
    std::fflush(nullptr);
    // Not exit(): the main thread is still inside what blocks it, and the destructors of
    // the program's static objects must not run under it.
    std::_Exit(0);
}
