#pragma once

// vesk-admin at a pseudo-terminal of its own, as typed at a shell: for the passwords it
// reads without echo. The test program is made with ADMIN (vozer_teste), which gives
// VESK_ADMIN.

#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <csignal>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

class NoTerminal {
public:
    explicit NoTerminal(const QStringList& argumentos) {
        QList<QByteArray> bytes{QByteArrayLiteral(VESK_ADMIN)};
        for (const QString& argumento : argumentos) bytes << argumento.toUtf8();
        std::vector<char*> argv;
        for (QByteArray& b : bytes) argv.push_back(b.data());
        argv.push_back(nullptr);
        filho_ = forkpty(&mestre_, nullptr, nullptr, nullptr);
        if (filho_ == 0) {
            execv(argv[0], argv.data());
            _exit(127);
        }
    }
    ~NoTerminal() {
        if (filho_ > 0) {
            kill(filho_, SIGKILL);
            waitpid(filho_, nullptr, 0);
        }
        if (mestre_ >= 0) close(mestre_);
    }
    NoTerminal(const NoTerminal&) = delete;
    NoTerminal& operator=(const NoTerminal&) = delete;

    // Reads what the program writes until trecho shows; false when it ends first.
    bool Espera(const QByteArray& trecho) {
        const QDeadlineTimer prazo(60000);  // a hung program fails instead of hanging the test
        while (!escrito_.contains(trecho)) {
            pollfd p{mestre_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(prazo.remainingTime())) <= 0) return false;
            char bloco[512];
            const ssize_t lidos = read(mestre_, bloco, sizeof bloco);
            if (lidos <= 0) return false;
            escrito_.append(bloco, lidos);
        }
        return true;
    }
    void Digita(const QByteArray& texto) const { QCOMPARE(write(mestre_, texto.constData(), texto.size()), texto.size()); }
    void Sinal(int sinal) const { kill(filho_, sinal); }
    // Waits for the end of the program; answers its wait status.
    int Fim() {
        Espera(QByteArrayLiteral("\n\x01nunca escrito"));
        int status = 0;
        waitpid(filho_, &status, 0);
        filho_ = -1;
        return status;
    }
    const QByteArray& Escrito() const { return escrito_; }

    // What "stty -a" says of the terminal.
    QString Modo() const {
        QProcess stty;
        stty.setStandardInputFile(QString::fromLocal8Bit(ptsname(mestre_)));
        stty.start(QStringLiteral("stty"), {QStringLiteral("-a")});
        stty.waitForFinished();
        return QString::fromLocal8Bit(stty.readAllStandardOutput());
    }
    bool Eco() const { return Modo().contains(QRegularExpression(QStringLiteral("(^|\\s)echo(\\s|$)"))); }

private:
    int mestre_ = -1;
    pid_t filho_ = -1;
    QByteArray escrito_;
};
