#include "ImagemSvg.h"

#include <QPainter>
#include <QSvgRenderer>

// The pictures live in the window library, a static one: its resources are registered
// by hand, on first use.
static void RegistraRecursos() {
    static const bool registrados = [] {
        Q_INIT_RESOURCE(vozer);
        return true;
    }();
    Q_UNUSED(registrados);
}

QPixmap ImagemSvg(const QString& recurso, const QSize& tamanho) {
    RegistraRecursos();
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
