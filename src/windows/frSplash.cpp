#include "frSplash.h"

#include "Controles.h"
#include "ImagemSvg.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>

TfrmSplash* frmSplash = nullptr;

namespace {

// The start-up runs before the message loop: give the window system a moment to map the
// window so that what is painted now reaches the screen.
void EsperaExposicao(QWidget& janela) {
    QElapsedTimer espera;
    espera.start();
    while (janela.windowHandle() && !janela.windowHandle()->isExposed() && espera.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
}

// The step label: a long data folder is shortened in its middle on screen, the label's
// text staying whole.
class RotuloAcao : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter pintor(this);
        pintor.setPen(palette().color(QPalette::WindowText));
        pintor.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
                        fontMetrics().elidedText(text(), Qt::ElideMiddle, width()));
    }
};

}  // namespace

TfrmSplash::TfrmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Iniciando..."));
    setFixedSize(150, 99);
    setPalette(QPalette(Qt::white));
    setAutoFillBackground(true);
    setCursor(Qt::WaitCursor);

    imSplash = Controle<QLabel>(this, "imSplash", rect());
    imSplash->setCursor(Qt::BusyCursor);

    lbAcao = Controle<RotuloAcao>(this, "lbAcao", QRect(5, 64, 142, 14));
    QFont fonte = lbAcao->font();
    fonte.setPixelSize(10);
    fonte.setBold(true);
    lbAcao->setFont(fonte);
    QPalette texto = lbAcao->palette();
    texto.setColor(QPalette::WindowText, Qt::white);
    lbAcao->setPalette(texto);

    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

void TfrmSplash::resizeEvent(QResizeEvent* evento) {
    imSplash->setGeometry(rect());
    imSplash->setPixmap(ImagemSvg(QStringLiteral(":/vozer/splash.svg"), evento->size()));
    QWidget::resizeEvent(evento);
}

void MostraSplash() {
    if (!frmSplash) frmSplash = new TfrmSplash;
    frmSplash->show();
    EsperaExposicao(*frmSplash);
    frmSplash->repaint();
}

void MostraAcao(const QString& acao) {
    if (!frmSplash) return;
    frmSplash->lbAcao->setText(QStringLiteral("Iniciando ") + acao + QStringLiteral("..."));
    frmSplash->lbAcao->repaint();
}

void FechaSplash() {
    delete frmSplash;
    frmSplash = nullptr;
}
