// vesk-admin ajuda [COMANDO [AÇÃO]]

#include "Ajuda.h"
#include "Comandos.h"
#include "LinhaDeComando.h"

namespace {

// Without arguments prints the general help; otherwise looks the name up among the commands and
// prints the help of each match.
class Ajuda : public Comando {
public:
    Ajuda()
        : Comando(QStringLiteral("ajuda"), QStringLiteral("Mostra este texto ou, com COMANDO, a ajuda do comando ou do grupo."),
                  {{QStringLiteral("COMANDO"), QStringLiteral("o comando, ou o grupo de comandos (como usuario)"), true},
                   {QStringLiteral("AÇÃO"), QStringLiteral("a ação do grupo (como adicionar)"), true}},
                  {}) {}

protected:
    void Executa(const LinhaDeComando& parametros) const override {
        if (!parametros.TemPosicional(0)) {
            Saida() << AjudaGeral();
            return;
        }
        // "usuario" and "adicionar" give "usuario adicionar"; with "usuario" alone the trim drops
        // the trailing space, leaving the group's name.
        const QString nome = (parametros.Posicional(0) + QLatin1Char(' ') + parametros.Posicional(1)).trimmed();
        QStringList ajudas;
        // A group's name can match several commands, whose help texts are then joined with a
        // newline between them.
        for (const Comando* comando : ComandosChamados(nome)) ajudas << AjudaDoComando(*comando);
        Saida() << ajudas.join(QLatin1Char('\n'));
    }
};

}  // namespace

const Comando& ComandoAjuda() {
    static const Ajuda comando;
    return comando;
}
