#pragma once

// A spin box whose text can be set and read as it is, like the options it shows, which
// are kept as text: a value edited outside the program survives opening and closing the
// options panel untouched, and only an edit by the user brings it into range.

#include <QLineEdit>
#include <QSpinBox>

class TSpinEdit : public QSpinBox {
public:
    TSpinEdit(int minimo, int maximo, QWidget* parent) : QSpinBox(parent) { setRange(minimo, maximo); }
    QString Texto() const { return lineEdit()->text(); }
    void DefineTexto(const QString& texto) { lineEdit()->setText(texto); }
};
