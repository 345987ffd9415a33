#pragma once

// Programs measured as processes: a private X display with a tray host, a private print
// scheduler with one queue, a program started on them and waited for until it reports
// "pronto", and its CPU time and memory read from /proc.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// Xvfb on a free display number, with trayer as the system tray, for the whole run.
class TelaVirtual {
public:
    TelaVirtual();
    ~TelaVirtual();
    QString Nome() const { return nome_; }  // ":N"

private:
    QString nome_;
    QProcess servidor_;
    QProcess bandeja_;
};

// A CUPS scheduler of its own, listening only on a Unix socket in a temporary folder, with
// one queue ("Teste", printing to /dev/null) for the whole run. Programs see it, and not
// the system's scheduler, through CUPS_SERVER=Soquete(); it ends with this object.
class ImpressoraVirtual {
public:
    ImpressoraVirtual();  // raises std::runtime_error when cupsd or lpadmin fails
    ~ImpressoraVirtual();
    QString Soquete() const { return pasta_.filePath(QStringLiteral("cups.sock")); }

private:
    QTemporaryDir pasta_;
    QProcess agendador_;
};

class ProgramaMedido {
public:
    ProgramaMedido(const QString& programa, const QStringList& argumentos, const QProcessEnvironment& ambiente);
    ~ProgramaMedido();  // SIGTERM, and waits for the end

    double SegundosAtePronto() const { return segundosAtePronto_; }
    qint64 NanossegundosDeCpuAtePronto() const { return cpuAtePronto_; }  // its live threads then
    qint64 NanossegundosDeCpu() const;  // all threads, since the start
    double MegabytesResidentes() const;  // VmRSS
    double PicoMegabytes() const;        // VmHWM

private:
    QProcess processo_;
    double segundosAtePronto_ = 0;
    qint64 cpuAtePronto_ = 0;
};
