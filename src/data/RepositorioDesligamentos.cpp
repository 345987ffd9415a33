#include "data/RepositorioDesligamentos.h"

#include "data/EsquemaVesk.h"
#include "store/Conexao.h"
#include "store/Linha.h"

QHash<int, QDate> RepositorioDesligamentos::LeTodos() const {
    QHash<int, QDate> desligamentos;
    if (!TemColuna(conexao_, QStringLiteral("GESTAO_DESLIGAMENTOS"), QStringLiteral("DATA"))) return desligamentos;
    const auto resultado = conexao_.Consulta(QStringLiteral("SELECT COD_USUARIO, DATA FROM GESTAO_DESLIGAMENTOS"));
    for (int l = 0; l < resultado->linhas; ++l) {
        const Linha linha(*resultado, l);
        desligamentos.insert(static_cast<int>(linha.Inteiro(0)), linha.Data(1));
    }
    return desligamentos;
}

void RepositorioDesligamentos::Grava(int codUsuario, const QDate& data) const {
    conexao_.Executa(QStringLiteral("DELETE FROM GESTAO_DESLIGAMENTOS WHERE COD_USUARIO = $1"), {ParamInteiro(codUsuario)});
    conexao_.Executa(QStringLiteral("INSERT INTO GESTAO_DESLIGAMENTOS (COD_USUARIO, DATA) VALUES ($1, $2)"),
                     {ParamInteiro(codUsuario), ParamData(data)});
}
