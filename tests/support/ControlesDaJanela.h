#pragma once

// The windows keep their controls private: a test finds them by their object names. A
// control that is not there ends the test at once, naming it.
//
//     struct ControlesFiltro : ControlesDe {
//         using ControlesDe::ControlesDe;
//         CONTROLE(QRadioButton, rbtnDia);
//     };

#include <QObject>
#include <QtGlobal>

template <typename Tipo>
Tipo* ControleDaJanela(const QObject& janela, const char* nome) {
    auto* controle = janela.findChild<Tipo*>(QLatin1String(nome));
    if (!controle) qFatal("A janela %s não tem o controle %s", qPrintable(janela.objectName()), nome);
    return controle;
}

// A window's controls, each a member made with CONTROLE.
class ControlesDe {
public:
    explicit ControlesDe(const QObject& janela) : janela_(janela) {}

protected:
    const QObject& janela_;
};

#define CONTROLE(Tipo, nome) Tipo* const nome = ControleDaJanela<Tipo>(janela_, #nome)
