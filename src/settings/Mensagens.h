#pragma once

// Every message box of the station goes through this interface, so that the core can
// show its boxes without knowing the toolkit, and tests can answer them by script.

#include <QString>

enum class Resposta { Ok, Sim, Nao, Cancelar };
enum class Botoes { SimNao, SimNaoCancelar };
enum class Icone { Informacao, Pergunta, Aviso, Erro };

class Mensagens {
public:
    virtual ~Mensagens() = default;
    virtual void Erro(const QString& texto) = 0;        // error icon, OK
    virtual void Informacao(const QString& texto) = 0;  // information icon, OK
    virtual void Aviso(const QString& texto) = 0;       // warning icon, OK
    // A question; a box closed without a choice answers Cancelar (or Nao with Yes/No).
    virtual Resposta Pergunta(const QString& texto, Botoes botoes, Icone icone = Icone::Pergunta) = 0;
};

// The implementation in use, the one service the whole program shares with no owner to
// pass it: the window layer puts its message boxes in place at start, tests a scripted
// one. Without any, messages go to standard error and questions answer Cancelar / Nao.
Mensagens& Msg();
Mensagens& MensagensNoTerminal();  // the implementation used without any other

// The messages break lines with CR LF; a box or a terminal shows them with LF alone.
QString TextoParaMostrar(const QString& texto);

// Puts an implementation in place while it lives; the one before it comes back at its end.
class UsaMensagens {
public:
    explicit UsaMensagens(Mensagens& mensagens);
    ~UsaMensagens();
    UsaMensagens(const UsaMensagens&) = delete;
    UsaMensagens& operator=(const UsaMensagens&) = delete;

private:
    Mensagens* anterior_;
};
