/*
 * Appends lines through one descriptor shared by the whole process and kept open between calls.
 * AcrescentaLinha takes the lock, reopens the file when the name differs or no longer leads to the
 * open file, and writes the line in a single call.
 */
#include "record/AcrescimoDeLinhas.h"

#include "settings/Erro.h"
#include "store/ArquivoPrivado.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct ArquivoAberto {
    QString nome;
    QByteArray caminho;
    int descritor = -1;
    dev_t dispositivo = 0;
    ino_t inode = 0;

    // Whether the file at its name is still the one open: one look at the name, without
    // following a link there.
    bool AindaNoLugar() const {
        // Device and inode together identify a file, so a replacement under the same name is
        // noticed.
        struct stat noLugar {};
        return descritor >= 0 && ::lstat(caminho.constData(), &noLugar) == 0 && noLugar.st_dev == dispositivo &&
               noLugar.st_ino == inode;
    }

    void Fecha() {
        if (descritor >= 0) ::close(descritor);
        *this = {};
    }

    void Abre(const QString& arquivo) {
        Fecha();
        const QByteArray local = QFile::encodeName(arquivo);
        const auto abre = [&] { return ::open(local.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600); };
        int aberto = abre();
        // Only a missing folder leads to a second try; other errors go straight to the exception.
        if (aberto < 0 && errno == ENOENT) {  // the first line: its folder is made once, not at every line
            const QString pasta = QFileInfo(arquivo).path();
            if (!CriaPastaPrivada(pasta)) throw Erro(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(pasta));
            aberto = abre();
        }
        if (aberto < 0) throw Erro(QStringLiteral("Não foi possível abrir \"%1\": %2").arg(arquivo, qt_error_string(errno)));
        struct stat aberta {};
        ::fstat(aberto, &aberta);
        *this = {arquivo, local, aberto, aberta.st_dev, aberta.st_ino};
    }
};

std::mutex trava;
ArquivoAberto aberto;  // the last file written, under trava

}  // namespace

void AcrescentaLinha(const QString& arquivo, QByteArrayView linha) {
    const std::lock_guard guarda(trava);
    if (aberto.nome != arquivo || !aberto.AindaNoLugar()) aberto.Abre(arquivo);
    const ssize_t escritos = ::write(aberto.descritor, linha.data(), static_cast<size_t>(linha.size()));
    if (escritos == linha.size()) return;
    // errno is saved before Fecha, whose close could change it. A short write sets no errno and is
    // reported as a full disk.
    const int falha = escritos < 0 ? errno : ENOSPC;
    // Closing makes the next call start from a fresh open.
    aberto.Fecha();
    throw Erro(QStringLiteral("Não foi possível gravar em \"%1\": %2").arg(arquivo, qt_error_string(falha)));
}
