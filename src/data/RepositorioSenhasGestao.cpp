#include "data/RepositorioSenhasGestao.h"

#include "store/Conexao.h"
#include "store/Linha.h"

std::optional<QByteArray> RepositorioSenhasGestao::Hash(int codUsuario) const {
    const auto resultado =
        conexao_.Consulta(QStringLiteral("SELECT HASH FROM GESTAO_SENHA WHERE COD_USUARIO = $1"), {ParamInteiro(codUsuario)});
    if (resultado->linhas == 0) return std::nullopt;
    return Linha(*resultado, 0).Texto(0).toLatin1();
}

void RepositorioSenhasGestao::Grava(int codUsuario, const QByteArray& hash, const QString& momento) const {
    conexao_.Executa(QStringLiteral("DELETE FROM GESTAO_SENHA WHERE COD_USUARIO = $1"), {ParamInteiro(codUsuario)});
    conexao_.Executa(QStringLiteral("INSERT INTO GESTAO_SENHA (COD_USUARIO, HASH, ALTERADA_EM) VALUES ($1, $2, $3)"),
                     {ParamInteiro(codUsuario), ParamTexto(QString::fromLatin1(hash)), ParamTexto(momento)});
}

bool RepositorioSenhasGestao::Vazio() const {
    const auto resultado = conexao_.Consulta(QStringLiteral("SELECT COUNT(*) FROM GESTAO_SENHA"));
    return Linha(*resultado, 0).Inteiro(0) == 0;
}
