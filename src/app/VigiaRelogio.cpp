#include "app/VigiaRelogio.h"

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
    QString aviso;
    try {
        aviso = AvisoDoRelogio(banco_.conexao(), relogio_);
    } catch (const std::exception& e) {
        qWarning("Vozer: o relógio não pôde ser comparado com o do servidor: %s", e.what());
        return;
    }
    if (aviso == aviso_) return;
    aviso_ = aviso;
    emit avisoMudou(aviso_);
}
