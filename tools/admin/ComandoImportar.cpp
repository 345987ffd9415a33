// vesk-admin importar-usuarios PASTA arquivo.csv

#include "Argumentos.h"
#include "Comandos.h"
#include "ImportaUsuarios.h"
#include "PastaVesk.h"

void ComandoImportarUsuarios(const QStringList& argumentos) {
    const Argumentos args(argumentos, {});
    const QString pasta = args.Posicional(0, QStringLiteral("a pasta de dados"));
    const QString arquivo = args.Posicional(1, QStringLiteral("o arquivo CSV dos usuários"));
    args.LimitaPosicionais(2);
    const QList<LinhaUsuario> usuarios = LeUsuariosCsv(arquivo);
    AbrePasta(pasta);
    const QStringList avisos = AdicionaUsuarios(usuarios);
    Saida() << QStringLiteral("%1 usuário(s) importado(s) de %2.\n").arg(QString::number(usuarios.size()), arquivo);
    MostraAvisos(avisos);
}
