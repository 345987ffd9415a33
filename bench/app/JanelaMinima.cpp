// The yardstick of the station's benchmark: a minimal Qt window of the station's size with
// a few controls, a tray icon and a one-second timer repainting a clock label. Writes
// "pronto" once its message loop runs; with -iconic it stays hidden in the tray.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTime>
#include <QTimer>
#include <cstdio>

namespace {

QIcon Circulo() {
    QPixmap imagem(32, 32);
    imagem.fill(Qt::transparent);
    QPainter pintor(&imagem);
    pintor.setBrush(Qt::darkBlue);
    pintor.drawEllipse(2, 2, 28, 28);
    return QIcon(imagem);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication aplicacao(argc, argv);
    aplicacao.setQuitOnLastWindowClosed(false);
    QWidget janela;
    janela.setFixedSize(345, 115);
    auto* nome = new QComboBox(&janela);
    nome->setGeometry(41, 50, 199, 21);
    nome->setEditable(true);
    auto* codigo = new QLineEdit(&janela);
    codigo->setGeometry(183, 11, 57, 21);
    for (int i = 0; i < 4; ++i) (new QPushButton(QStringLiteral("Botão"), &janela))->setGeometry(262, 3 + 25 * i, 76, 25);
    auto* relogio = new QLabel(&janela);
    relogio->setGeometry(140, 95, 104, 14);

    QSystemTrayIcon bandeja(Circulo());
    bandeja.show();
    QTimer tique;
    QObject::connect(&tique, &QTimer::timeout, relogio,
                     [relogio] { relogio->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))); });
    tique.start(1000);

    if (!aplicacao.arguments().contains(QStringLiteral("-iconic"))) janela.show();
    QTimer::singleShot(0, [] {
        std::fputs("pronto\n", stdout);
        std::fflush(stdout);
    });
    return aplicacao.exec();
}
