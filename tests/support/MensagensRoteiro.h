#pragma once

// Scripted message boxes for tests: records every box shown and answers questions from
// a queue of replies prepared by the test. Installs itself while it lives.

#include "settings/Mensagens.h"

#include <QList>
#include <QQueue>

struct MensagemMostrada {
    enum Tipo { Erro, Informacao, Aviso, Pergunta } tipo;
    QString texto;
    bool operator==(const MensagemMostrada& outra) const { return tipo == outra.tipo && texto == outra.texto; }
};

class MensagensRoteiro : public Mensagens {
public:
    void Responde(Resposta resposta) { respostas.enqueue(resposta); }

    void Erro(const QString& texto) override { mostradas.append({MensagemMostrada::Erro, texto}); }
    void Informacao(const QString& texto) override { mostradas.append({MensagemMostrada::Informacao, texto}); }
    // The tests reach their PostgreSQL server as its superuser, of which every connection
    // warns: not a box of the case under test (tst_registro_dono checks that warning).
    void Aviso(const QString& texto) override {
        if (!texto.startsWith(QStringLiteral("Conectado ao PostgreSQL como \"postgres\", um superusuário")))
            mostradas.append({MensagemMostrada::Aviso, texto});
    }
    // A question with no reply prepared answers Cancelar (No for Yes/No), as a closed box.
    Resposta Pergunta(const QString& texto, Botoes botoes, Icone icone) override {
        mostradas.append({MensagemMostrada::Pergunta, texto});
        icones.append(icone);
        if (!respostas.isEmpty()) return respostas.dequeue();
        return botoes == Botoes::SimNao ? Resposta::Nao : Resposta::Cancelar;
    }

    QStringList textos() const {
        QStringList lista;
        for (const auto& m : mostradas) lista << m.texto;
        return lista;
    }
    void limpa() { mostradas.clear(); icones.clear(); }

    QList<MensagemMostrada> mostradas;
    QList<Icone> icones;
    QQueue<Resposta> respostas;

private:
    UsaMensagens uso_{*this};
};
