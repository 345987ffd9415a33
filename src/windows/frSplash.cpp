#include "frSplash.h"

#include "Controles.h"
#include "ImagemSvg.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>

QPointer<TfrmSplash> frmSplash;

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

// The splash stays on top of every window: while a box or a dialog of the start-up is up
// it steps aside, so that the box can be read and answered, and it comes back after.
class Passagem : public QObject {
public:
    explicit Passagem(TfrmSplash& splash) : QObject(&splash), splash_(splash) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::Show && evento->type() != QEvent::Hide) return false;
        auto* janela = qobject_cast<QDialog*>(objeto);
        if (!janela || !janela->isWindow()) return false;
        if (evento->type() == QEvent::Show) {
            if (!abertas_.contains(janela)) abertas_ << janela;
            splash_.hide();
        } else {
            abertas_.removeAll(janela);
            abertas_.removeAll(nullptr);
            if (abertas_.isEmpty()) splash_.show();  // painted at the next step
        }
        return false;
    }

private:
    TfrmSplash& splash_;
    QList<QPointer<QDialog>> abertas_;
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
    new Passagem(*this);
}

void TfrmSplash::resizeEvent(QResizeEvent* evento) {
    imSplash->setGeometry(rect());
    imSplash->setPixmap(ImagemSvg(QStringLiteral(":/vozer/splash.svg"), evento->size()));
    QWidget::resizeEvent(evento);
}

void TfrmSplash::DefineAcao(const QString& acao) {
    lbAcao->setText(QStringLiteral("Iniciando ") + acao + QStringLiteral("..."));
}

std::unique_ptr<TfrmSplash> MostraSplash() {
    auto splash = std::make_unique<TfrmSplash>();
    frmSplash = splash.get();
    splash->show();
    EsperaExposicao(*splash);
    splash->repaint();
    return splash;
}

void MostraAcao(const QString& acao) {
    if (!frmSplash) return;
    frmSplash->DefineAcao(acao);
    if (frmSplash->isHidden()) return;  // a box of the start-up is up
    EsperaExposicao(*frmSplash);        // back after a box
    frmSplash->repaint();
}
