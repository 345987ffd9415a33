#pragma once

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

// A small file system of the test's own (tmpfs), where the machine lets the test mount
// one (root with the right to mount); unmounted at the end.
class SistemaPequeno {
public:
    explicit SistemaPequeno(const QString& tamanho) {
        if (::geteuid() != 0 || !pasta_.isValid()) return;
        montado_ = Mount({"-t", "tmpfs", "-o", "size=" + tamanho, "tmpfs", pasta_.path()});
    }
    ~SistemaPequeno() {
        if (montado_) Mount({"-l", pasta_.path()}, "umount");
    }
    bool Montado() const { return montado_; }
    QString Caminho() const { return pasta_.path(); }
    bool SomenteLeitura(bool sim) { return Mount({"-o", sim ? "remount,ro" : "remount,rw", pasta_.path()}); }

private:
    static bool Mount(const QStringList& argumentos, const QString& programa = "mount") {
        return QProcess::execute(programa, argumentos) == 0;
    }
    QTemporaryDir pasta_;
    bool montado_ = false;
};

#define EXIGE_MONTAGEM(sistema)                                                                         \
    if (!(sistema).Montado())                                                                           \
        QSKIP("este ambiente não deixa o teste montar um tmpfs (é preciso root com CAP_SYS_ADMIN)")
