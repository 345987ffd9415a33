// vesk-admin proprietario: an existing PostgreSQL database handed to the record's owner role.

#include "Comandos.h"
#include "DonoDaBase.h"
#include "LinhaDeComando.h"
#include "PastaVesk.h"
#include "store/Banco.h"

namespace {

class Proprietario : public Comando {
public:
    Proprietario()
        : Comando(QStringLiteral("proprietario"),
                  QStringLiteral("Entrega as tabelas de uma base PostgreSQL a um papel sem login e deixa ao papel\n"
                                 "das estações só o que elas usam: no registro de ponto, ler e acrescentar. Atualiza\n"
                                 "antes as tabelas da estação. Rode com uma pasta cujo servidor.conf conecta como\n"
                                 "superusuário, e de novo depois de cada atualização da estação.\n"
                                 "Com --papel-gestao o escritório tem um papel só seu, com o que ele usa, e o das\n"
                                 "estações não lê as senhas do escritório nem grava os cadastros, os desligamentos e\n"
                                 "as alterações. Sem ela o escritório se conecta com o papel das estações, que fica\n"
                                 "com os direitos dele: para um papel separado do escritório, dê o nome dele."),
                  {ArgumentoPasta()}, OpcoesDoDono(true)) {}

protected:
    void Executa(const LinhaDeComando& parametros) const override {
        TDatabase banco;
        AbrePasta(banco, parametros.Posicional(0));
        EntregaSePedido(banco.conexao(), parametros);
    }
};

}  // namespace

const Comando& ComandoProprietario() {
    static const Proprietario comando;
    return comando;
}
