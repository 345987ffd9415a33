#pragma once

// Every control a user reaches in a window carries an accessible name equal to its
// visible label without the "&": a button's own text, a field's label (its buddy).

#include "office/RotuloAcessivel.h"

#include <QAbstractButton>
#include <QLabel>
#include <QStringList>
#include <QWidget>

// A control the window made and the user reaches (not a part the toolkit makes inside one).
inline bool DaJanela(const QWidget* controle) {
    return controle->focusPolicy() != Qt::NoFocus && !controle->objectName().isEmpty() &&
           !controle->objectName().startsWith(QLatin1String("qt_"));
}

// The controls whose accessible name differs from their label, as "objeto: nome ≠ rótulo";
// empty when all agree. A field without a label is named too.
inline QStringList NomesDiferentesDosRotulos(const QWidget& janela) {
    QHash<const QWidget*, QString> rotulos;
    for (const QLabel* rotulo : janela.findChildren<QLabel*>())
        if (rotulo->buddy()) rotulos.insert(rotulo->buddy(), TextoSemAtalho(rotulo->text()));
    QStringList diferentes;
    for (const QWidget* controle : janela.findChildren<QWidget*>()) {
        if (!DaJanela(controle)) continue;
        QString rotulo;
        if (const auto* botao = qobject_cast<const QAbstractButton*>(controle)) rotulo = TextoSemAtalho(botao->text());
        else if (rotulos.contains(controle)) rotulo = rotulos.value(controle);
        else continue;
        if (controle->accessibleName() != rotulo)
            diferentes << QStringLiteral("%1: \"%2\" ≠ \"%3\"").arg(controle->objectName(), controle->accessibleName(), rotulo);
    }
    return diferentes;
}

// The named controls that take the focus and have no label and no accessible name.
inline QStringList ControlesSemNome(const QWidget& janela) {
    QStringList sem;
    for (const QWidget* controle : janela.findChildren<QWidget*>())
        if (DaJanela(controle) && controle->accessibleName().isEmpty())
            sem << controle->objectName();
    return sem;
}
