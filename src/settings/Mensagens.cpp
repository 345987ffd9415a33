#include "Mensagens.h"

#include <cstdio>
#include <utility>

namespace {

class MensagensTerminal : public Mensagens {
public:
    void Erro(const QString& texto) override { Escreve("Erro", texto); }
    void Informacao(const QString& texto) override { Escreve("Informação", texto); }
    void Aviso(const QString& texto) override { Escreve("Aviso", texto); }
    Resposta Pergunta(const QString& texto, Botoes botoes, Icone) override {
        Escreve("Pergunta", texto);
        return botoes == Botoes::SimNao ? Resposta::Nao : Resposta::Cancelar;
    }

private:
    static void Escreve(const char* tipo, const QString& texto) {
        std::fprintf(stderr, "%s: %s\n", tipo, qPrintable(TextoParaMostrar(texto)));
    }
};

}  // namespace

Mensagens& MensagensNoTerminal() {
    static MensagensTerminal terminal;
    return terminal;
}

namespace {

Mensagens* emUso = nullptr;

}  // namespace

Mensagens& Msg() { return emUso ? *emUso : MensagensNoTerminal(); }

UsaMensagens::UsaMensagens(Mensagens& mensagens) : anterior_(std::exchange(emUso, &mensagens)) {}

UsaMensagens::~UsaMensagens() { emUso = anterior_; }

QString TextoParaMostrar(const QString& texto) {
    return QString(texto).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}
