#include "store/ArquivoPrivado.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// QSaveFile makes its temporary file with the mode of the file it replaces, or 0666 less
// the umask; the mode set here is the temporary file's, still empty, and is kept by the
// rename that commits it.
bool AbrePrivado(QSaveFile& arquivo) {
    return arquivo.open(QIODevice::WriteOnly) && arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool CriaPastaPrivada(const QString& pasta) {
    const QString absoluta = QDir(pasta).absolutePath();
    if (QFileInfo(absoluta).isDir()) return true;
    const QString acima = QFileInfo(absoluta).path();
    if (acima == absoluta || !CriaPastaPrivada(acima)) return false;
    return ::mkdir(QFile::encodeName(absoluta).constData(), 0700) == 0 || QFileInfo(absoluta).isDir();
}

int CriaArquivoNovoPrivado(const QString& caminho) {
    return ::open(QFile::encodeName(caminho).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

bool CriaArquivoPrivado(const QString& caminho) {
    const int arquivo = CriaArquivoNovoPrivado(caminho);
    if (arquivo < 0) return errno == EEXIST;
    ::close(arquivo);
    return true;
}
