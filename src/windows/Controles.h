#pragma once

// Controls of the forms, named as the code names them and placed at their fixed spots.

#include <QLabel>
#include <QRect>
#include <utility>

// A control of kind T made with the given arguments and its parent last.
template <typename T, typename... Argumentos>
T* Controle(QWidget* pai, const char* nome, const QRect& lugar, Argumentos&&... argumentos) {
    auto* controle = new T(std::forward<Argumentos>(argumentos)..., pai);
    controle->setObjectName(QLatin1String(nome));
    controle->setGeometry(lugar);
    return controle;
}

// A label as wide as its text.
inline QLabel* Rotulo(QWidget* pai, const char* nome, const QString& texto, int esquerda, int topo) {
    auto* rotulo = new QLabel(texto, pai);
    rotulo->setObjectName(QLatin1String(nome));
    rotulo->move(esquerda, topo);
    rotulo->adjustSize();
    return rotulo;
}
