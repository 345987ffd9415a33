#pragma once

// The station's message boxes on screen: modal boxes with the texts exactly as given,
// captioned with the application title.

#include "settings/Mensagens.h"

class MensagensCaixa : public Mensagens {
public:
    void Erro(const QString& texto) override;
    void Informacao(const QString& texto) override;
    void Aviso(const QString& texto) override;
    Resposta Pergunta(const QString& texto, Botoes botoes, Icone icone = Icone::Pergunta) override;
};
