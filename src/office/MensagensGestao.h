#pragma once

// The office's message boxes on screen, captioned "Vozer Gestão", owned by the window in front.

#include "settings/Mensagens.h"

inline const QString TituloGestao = QStringLiteral("Vozer Gestão");

class MensagensGestao : public Mensagens {
public:
    void Erro(const QString& texto) override;
    void Informacao(const QString& texto) override;
    void Aviso(const QString& texto) override;
    Resposta Pergunta(const QString& texto, Botoes botoes, Icone icone = Icone::Pergunta) override;
};
