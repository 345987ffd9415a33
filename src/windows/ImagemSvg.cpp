#include "ImagemSvg.h"

#include <QPainter>
#include <QSvgRenderer>

QPixmap ImagemSvg(const QString& recurso, const QSize& tamanho) {
    QPixmap imagem(tamanho);
    imagem.fill(Qt::transparent);
    QSvgRenderer desenho(recurso);
    QPainter pintor(&imagem);
    desenho.render(&pintor);
    return imagem;
}

QIcon IconeVozer() {
    QIcon icone;
    for (const int lado : {16, 22, 24, 32, 48, 64, 128})
        icone.addPixmap(ImagemSvg(QStringLiteral(":/vozer/relogio.svg"), QSize(lado, lado)));
    return icone;
}
