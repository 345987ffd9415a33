#include "app/VigiaRelogio.h"

#include "record/Estacao.h"
#include "record/RelogioForaDoLimite.h"
#include "settings/Relogio.h"
#include "store/Banco.h"
#include "store/ConfiancaDoRelogio.h"

#include <QTimer>

VigiaRelogio::VigiaRelogio(TDatabase& banco, const Relogio& relogio, QObject* parent)
    : QObject(parent), banco_(banco), relogio_(relogio), proxima_(new QTimer(this)) {
    proxima_->setObjectName(QStringLiteral("tmRelogio"));
    proxima_->setSingleShot(true);
    connect(proxima_, &QTimer::timeout, this, &VigiaRelogio::Confere);
}

void VigiaRelogio::Confere() {
    proxima_->start(IntervaloMs);
    ConferenciaDoRelogio conferencia;
    try {
        conferencia = ConfereRelogio(banco_.conexao(), relogio_);
    } catch (const std::exception& e) {
        qWarning("Vozer: o relógio não pôde ser comparado com o do servidor: %s", e.what());
        return;
    }
    if (conferencia.ForaDoLimite()) Anota(*conferencia.diferencaMs);
    const QString& aviso = conferencia.aviso;
    if (aviso == aviso_) return;
    aviso_ = aviso;
    emit avisoMudou(aviso_);
}

void VigiaRelogio::Anota(qint64 diferencaMs) {
    try {
        AnotaRelogioForaDoLimite(banco_.conexao(), relogio_.Agora(), diferencaMs, NomeDaEstacao());
    } catch (const std::exception& e) {
        qWarning("Vozer: o relógio fora do limite não pôde ser anotado no registro de ponto: %s", e.what());
    }
}
