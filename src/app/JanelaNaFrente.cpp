#include "app/JanelaNaFrente.h"

#include <QWidget>

void TrazParaFrente(QWidget& janela) {
    if (janela.isHidden()) {
        janela.setWindowState(janela.windowState() & ~Qt::WindowMinimized);
        janela.show();
    } else if (janela.isMinimized()) {
        janela.showNormal();
    }
    janela.raise();
    janela.activateWindow();
}
