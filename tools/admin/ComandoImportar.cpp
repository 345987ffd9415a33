// vesk-admin importar-usuarios: users from a CSV file, all or none.

#include "Comandos.h"
#include "ImportaUsuarios.h"
#include "LinhaDeComando.h"
#include "PastaVesk.h"
#include "store/Banco.h"

namespace {

class ImportarUsuarios : public Comando {
public:
    ImportarUsuarios()
        : Comando(QStringLiteral("importar-usuarios"),
                  QStringLiteral("Adiciona os usuários de um arquivo CSV em UTF-8 com cabeçalho; colunas (em\n"
                                 "qualquer ordem, separadas por vírgula ou ponto e vírgula): codigo e nome\n"
                                 "(obrigatórias), login, categoria, tipo, ramal, contato, usuario, turno. Confere o\n"
                                 "arquivo inteiro antes: com qualquer erro nenhum usuário é importado."),
                  {ArgumentoPasta(), {QStringLiteral("ARQUIVO.csv"), QStringLiteral("o arquivo CSV dos usuários")}}, {}) {}

protected:
    void Executa(const LinhaDeComando& parametros) const override {
        const QString arquivo = parametros.Posicional(1);
        const QList<LinhaUsuario> usuarios = LeUsuariosCsv(arquivo);
        TDatabase banco;
        AbrePasta(banco, parametros.Posicional(0));
        Conexao& conexao = banco.conexao();
        const QStringList avisos = AdicionaUsuarios(conexao, usuarios);
        Saida() << QStringLiteral("%1 usuário(s) importado(s) de %2.\n").arg(QString::number(usuarios.size()), arquivo);
        MostraAvisos(avisos);
    }
};

}  // namespace

const Comando& ComandoImportarUsuarios() {
    static const ImportarUsuarios comando;
    return comando;
}
