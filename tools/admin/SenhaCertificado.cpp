#include "SenhaCertificado.h"

#include "settings/Erro.h"
#include "settings/Mensagens.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Closes the descriptor when it goes.
class Descritor {
public:
    explicit Descritor(int fd) : fd_(fd) {}
    ~Descritor() {
        if (fd_ >= 0) close(fd_);
    }
    Descritor(const Descritor&) = delete;
    Descritor& operator=(const Descritor&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// Reads into bytes up to the first line's end, the end of the input or a full buffer,
// whichever comes first, and keeps the line alone, without its end.
void LeLinha(int fd, std::array<char, 1024>& bytes) {
    size_t lidos = 0;
    while (lidos < bytes.size() - 1 && !std::memchr(bytes.data(), '\n', lidos)) {
        const ssize_t r = read(fd, bytes.data() + lidos, bytes.size() - 1 - lidos);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        lidos += static_cast<size_t>(r);
    }
    size_t fim = 0;
    while (fim < lidos && bytes[fim] != '\n' && bytes[fim] != '\r') ++fim;
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(fim), bytes.end(), '\0');
}

void LeDoArquivo(const QString& caminho, std::array<char, 1024>& bytes) {
    const Descritor arquivo(open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC));
    struct stat dados {};
    if (arquivo.fd() < 0 || fstat(arquivo.fd(), &dados) != 0)
        throw Erro(QStringLiteral("Não foi possível ler \"%1\": %2").arg(caminho, qt_error_string(errno)));
    if (dados.st_mode & (S_IRGRP | S_IROTH))
        Msg().Aviso(QStringLiteral("o arquivo de senha \"%1\" pode ser lido por outros usuários (permissões %2); "
                                   "deixe-o só para o dono: chmod 600 \"%1\".")
                        .arg(caminho, QString::number(dados.st_mode & 0777, 8)));
    LeLinha(arquivo.fd(), bytes);
}

// The terminal without echo while it lives. SIGINT, SIGTERM or SIGHUP meanwhile give the
// terminal its mode back before ending the program as they would have: a password prompt
// left by Ctrl-C must not leave a shell that shows nothing typed.
class TerminalSemEco {
public:
    explicit TerminalSemEco(int fd) {
        if (tcgetattr(fd, &antes_) != 0) return;
        fd_ = fd;
        struct sigaction acao {};
        acao.sa_handler = AoSinal;
        sigemptyset(&acao.sa_mask);
        for (size_t i = 0; i < Sinais.size(); ++i) {
            sigaction(Sinais[i], &acao, &anteriores_[i]);
            if (anteriores_[i].sa_handler == SIG_IGN) sigaction(Sinais[i], &anteriores_[i], nullptr);
        }
        termios semEco = antes_;
        semEco.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(fd, TCSAFLUSH, &semEco);
    }
    ~TerminalSemEco() {
        if (fd_ < 0) return;
        tcsetattr(fd_, TCSAFLUSH, &antes_);
        for (size_t i = 0; i < Sinais.size(); ++i) sigaction(Sinais[i], &anteriores_[i], nullptr);
        fd_ = -1;
    }
    TerminalSemEco(const TerminalSemEco&) = delete;
    TerminalSemEco& operator=(const TerminalSemEco&) = delete;

private:
    static constexpr std::array<int, 3> Sinais{SIGINT, SIGTERM, SIGHUP};

    // Only what a signal handler may call.
    static void AoSinal(int sinal) {
        tcsetattr(fd_, TCSAFLUSH, &antes_);
        [[maybe_unused]] const ssize_t escritos = write(fd_, "\n", 1);
        signal(sinal, SIG_DFL);
        raise(sinal);  // delivered with the default action once the handler returns
    }

    static inline volatile sig_atomic_t fd_ = -1;
    static inline termios antes_{};
    std::array<struct sigaction, Sinais.size()> anteriores_{};
};

void LeDoTerminal(std::array<char, 1024>& bytes) {
    if (!LeSenhaDoTerminal("Senha do certificado: ", bytes))
        throw Erro(QStringLiteral("Sem terminal para digitar a senha: use --senha-arquivo ARQUIVO."));
}

}  // namespace

SenhaCertificado::SenhaCertificado(const QString& arquivoSenha) {
    if (arquivoSenha.isEmpty())
        LeDoTerminal(bytes_);
    else
        LeDoArquivo(arquivoSenha, bytes_);
}

SenhaCertificado::~SenhaCertificado() { explicit_bzero(bytes_.data(), bytes_.size()); }

SenhaCertificado LeSenhaCertificado(const QString& arquivoSenha) { return SenhaCertificado(arquivoSenha); }

bool LeSenhaDoTerminal(const char* pergunta, std::array<char, 1024>& bytes) {
    const Descritor terminal(open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (terminal.fd() < 0) return false;
    {
        const TerminalSemEco semEco(terminal.fd());
        [[maybe_unused]] const ssize_t escritos = write(terminal.fd(), pergunta, std::strlen(pergunta));
        LeLinha(terminal.fd(), bytes);
    }
    [[maybe_unused]] const ssize_t escritos = write(terminal.fd(), "\n", 1);
    return true;
}
