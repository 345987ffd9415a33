#pragma once

// The application object of the station: its title, the Portuguese texts of the
// toolkit's own dialogs, and the default error box for an error that leaves a handler.

#include "settings/Traducao.h"

#include <QApplication>
#include <exception>

inline const QString TituloAplicacao = QStringLiteral("Vozer - Tolvan");

class AplicacaoVozer : public QApplication {
    Q_OBJECT
public:
    AplicacaoVozer(int& argc, char** argv);

    // Delivers the event; an error leaving its handler is shown and the program goes on.
    bool notify(QObject* destino, QEvent* evento) override;
};

// The default error box: the error's message, captioned with the application title.
void MostraExcecao(const std::exception& erro);

// Runs a handler so that no error crosses the toolkit's own code: an error it raises
// ends in the default error box.
template <typename Tratador>
void Protege(Tratador&& tratador) {
    try {
        tratador();
    } catch (const std::exception& erro) {
        MostraExcecao(erro);
    }
}
