#pragma once

// Pictures of the station, drawn from its own SVG resources at the size a window asks.

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

QPixmap ImagemSvg(const QString& recurso, const QSize& tamanho);
QIcon IconeVozer();  // the clock: window, tray and desktop entry
