#include "store/PapelDaSessao.h"

#include "store/Conexao.h"
#include "store/Linha.h"

QString AvisoDoPapel(Conexao& conexao) {
    if (conexao.Motor() != TipoMotor::PostgreSQL) return {};
    // pg_has_role: also a role that holds an owner's rights through membership.
    const auto resultado = conexao.Consulta(QStringLiteral(
        "SELECT current_user::TEXT, rolsuper, EXISTS (SELECT 1 FROM pg_class WHERE relnamespace = current_schema()::regnamespace "
        "AND relkind = 'r' AND pg_has_role(relowner, 'USAGE')) FROM pg_roles WHERE rolname = current_user"));
    if (resultado->linhas == 0) return {};
    const Linha linha(*resultado, 0);
    const bool superusuario = linha.Logico(1);
    if (!superusuario && !linha.Logico(2)) return {};
    return QStringLiteral("Conectado ao PostgreSQL como \"%1\", %2: com esses direitos o registro de ponto pode ser alterado "
                          "sem que as estações percebam. As estações e o escritório devem conectar-se com um papel que só lê "
                          "e acrescenta ao registro (veja \"vesk-admin proprietario\").")
        .arg(linha.Texto(0), superusuario ? QStringLiteral("um superusuário")
                                          : QStringLiteral("dono das tabelas desta base (o registro de ponto entre elas)"));
}
