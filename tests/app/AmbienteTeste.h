#pragma once

// What a test of files that other local users could reach changes in its own process for a
// while: an environment variable, the umask; and the mode bits it reads back.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/stat.h>

// An environment variable set (or, null, unset) for the life of the object.
class Variavel {
public:
    Variavel(const char* nome, const QString& valor)
        : nome_(nome), tinha_(qEnvironmentVariableIsSet(nome)), antes_(qgetenv(nome)) {
        if (valor.isNull()) qunsetenv(nome);
        else qputenv(nome, QFile::encodeName(valor));
    }
    ~Variavel() {
        if (tinha_) qputenv(nome_, antes_);
        else qunsetenv(nome_);
    }
    Variavel(const Variavel&) = delete;
    Variavel& operator=(const Variavel&) = delete;

private:
    const char* nome_;
    bool tinha_;
    QByteArray antes_;
};

class Umask {
public:
    explicit Umask(mode_t mascara) : antes_(umask(mascara)) {}
    ~Umask() { umask(antes_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t antes_;
};

// The permission bits of the path itself (a link is not followed); -1 when it is not there.
inline int Modo(const QString& caminho) {
    struct stat dados {};
    return lstat(QFile::encodeName(caminho).constData(), &dados) == 0 ? int(dados.st_mode & 07777) : -1;
}

inline bool MudaModo(const QString& caminho, int modo) {
    return chmod(QFile::encodeName(caminho).constData(), mode_t(modo)) == 0;
}
