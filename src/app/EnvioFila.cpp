#include "app/EnvioFila.h"

#include "app/NucleoEstacao.h"
#include "attendance/PontoComFila.h"

#include <QTimer>
#include <algorithm>

EnvioFila::EnvioFila(NucleoEstacao& nucleo, QObject* parent) : QObject(parent), nucleo_(nucleo), tentativa_(new QTimer(this)) {
    tentativa_->setObjectName(QStringLiteral("tmEnvioFila"));
    tentativa_->setSingleShot(true);
    connect(tentativa_, &QTimer::timeout, this, &EnvioFila::Agora);
}

bool EnvioFila::Agendado() const { return tentativa_->isActive(); }

// No box from here: the sender runs unasked, and the worker's punch was already confirmed.
// What fails is left on the standard error for the IT person; the punch stays queued.
void EnvioFila::Agora() {
    const EnvioDaFila envio = EnviaFila(nucleo_.banco, nucleo_.escala, nucleo_.usuarios.lista.get(), fila_);
    for (const QString& falha : envio.falhas) qWarning("%s", qUtf8Printable(falha));
    Conta(envio.pendentes);
    if (envio.pendentes == 0) {
        tentativa_->stop();
        esperaMs_ = PrimeiraEsperaMs;
        return;
    }
    if (envio.enviados > 0) esperaMs_ = PrimeiraEsperaMs;  // the database is back: the rest soon
    Reagenda();
}

void EnvioFila::Agenda() {
    Conta(pendentes_ + 1);
    if (!tentativa_->isActive()) Reagenda();
}

void EnvioFila::Reagenda() {
    tentativa_->start(esperaMs_);
    esperaMs_ = std::min(esperaMs_ * 2, MaiorEsperaMs);
}

void EnvioFila::Conta(int pendentes) {
    if (pendentes == pendentes_) return;
    pendentes_ = pendentes;
    emit pendentesMudaram(pendentes);
}

QString TextoPendentes(int pendentes) {
    if (pendentes <= 0) return {};
    if (pendentes == 1) return QStringLiteral("1 marcação aguardando envio ao servidor");
    return QStringLiteral("%1 marcações aguardando envio ao servidor").arg(pendentes);
}
