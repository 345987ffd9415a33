#pragma once

// A spin box whose text can be set and read as it is, like the options it shows, which
// are kept as text: a value edited outside the program survives opening and closing the
// options panel untouched, and only an edit by the user brings it into range.

#include <QEvent>
#include <QLineEdit>
#include <QSpinBox>

class TSpinEdit : public QSpinBox {
public:
    TSpinEdit(int minimo, int maximo, QWidget* parent) : QSpinBox(parent) { setRange(minimo, maximo); }
    QString Texto() const { return lineEdit()->text(); }
    void DefineTexto(const QString& texto) { lineEdit()->setText(texto); }

protected:
    // The spin box rewrites its text from its value when shown or hidden; the text is
    // kept instead.
    bool event(QEvent* evento) override {
        if (evento->type() != QEvent::Show && evento->type() != QEvent::Hide) return QSpinBox::event(evento);
        const QString texto = Texto();
        const bool tratado = QSpinBox::event(evento);
        DefineTexto(texto);
        return tratado;
    }
};
