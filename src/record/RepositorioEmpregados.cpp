#include "record/RepositorioEmpregados.h"

#include "record/TextoDoRegistro.h"
#include "store/Conexao.h"
#include "store/Linha.h"

namespace {

const char* const SelecaoEmpregados = "SELECT COD_USUARIO, CPF, ADMISSAO, CARGO FROM EMPREGADOS ";

Empregado LeEmpregadoDa(const Linha& l) {
    return {static_cast<int>(l.Inteiro(0)), l.Texto(1), l.Data(2), l.Texto(3)};
}

// CPF, ADMISSAO, CARGO, COD_USUARIO.
Parametros ValoresDo(const Empregado& e) {
    return {TextoOuNuloDoRegistro(e.cpf), ParamData(e.admissao), TextoOuNuloDoRegistro(e.cargo), ParamInteiro(e.codUsuario)};
}

}  // namespace

std::optional<Empregador> RepositorioEmpregados::LeEmpregador() const {
    const auto resultado = conexao_.Consulta(
        QStringLiteral("SELECT TIPO_DOCUMENTO, DOCUMENTO, CNO_CAEPF, NOME, LOCAL_TRABALHO, REGISTRO_PROGRAMA, "
                       "TIPO_DOCUMENTO_DESENVOLVEDOR, DOCUMENTO_DESENVOLVEDOR, CPF_RESPONSAVEL FROM EMPREGADOR"));
    if (resultado->linhas == 0) return std::nullopt;
    const Linha l(*resultado, 0);
    return Empregador{static_cast<int>(l.Inteiro(0)), l.Texto(1), l.Texto(2), l.Texto(3), l.Texto(4), l.Texto(5),
                      static_cast<int>(l.Inteiro(6)), l.Texto(7), l.Texto(8)};
}

void RepositorioEmpregados::GravaEmpregador(const Empregador& e) const {
    conexao_.Executa(QStringLiteral("DELETE FROM EMPREGADOR"));
    conexao_.Executa(QStringLiteral("INSERT INTO EMPREGADOR (TIPO_DOCUMENTO,DOCUMENTO,CNO_CAEPF,NOME,LOCAL_TRABALHO,"
                                    "REGISTRO_PROGRAMA,TIPO_DOCUMENTO_DESENVOLVEDOR,DOCUMENTO_DESENVOLVEDOR,CPF_RESPONSAVEL) "
                                    "VALUES ($1,$2,$3,$4,$5,$6,$7,$8,$9)"),
                     {ParamInteiro(e.tipoDocumento), TextoDoRegistro(e.documento), TextoOuNuloDoRegistro(e.cnoCaepf),
                      TextoDoRegistro(e.nome), TextoOuNuloDoRegistro(e.local), TextoOuNuloDoRegistro(e.registroPrograma),
                      ParamInteiro(e.tipoDocumentoDesenvolvedor), TextoOuNuloDoRegistro(e.documentoDesenvolvedor),
                      TextoOuNuloDoRegistro(e.cpfResponsavel)});
}

std::optional<Empregado> RepositorioEmpregados::LeEmpregado(int codUsuario) const {
    const auto resultado =
        conexao_.Consulta(QLatin1String(SelecaoEmpregados) + QStringLiteral("WHERE COD_USUARIO = $1"), {ParamInteiro(codUsuario)});
    if (resultado->linhas == 0) return std::nullopt;
    return LeEmpregadoDa(Linha(*resultado, 0));
}

QList<Empregado> RepositorioEmpregados::LeEmpregados() const {
    const auto resultado = conexao_.Consulta(QLatin1String(SelecaoEmpregados) + QStringLiteral("ORDER BY COD_USUARIO"));
    QList<Empregado> empregados;
    for (int l = 0; l < resultado->linhas; ++l) empregados << LeEmpregadoDa(Linha(*resultado, l));
    return empregados;
}

void RepositorioEmpregados::InsereEmpregado(const Empregado& e) const {
    conexao_.Executa(QStringLiteral("INSERT INTO EMPREGADOS (CPF,ADMISSAO,CARGO,COD_USUARIO) VALUES ($1,$2,$3,$4)"), ValoresDo(e));
}

void RepositorioEmpregados::AtualizaEmpregado(const Empregado& e) const {
    conexao_.Executa(QStringLiteral("UPDATE EMPREGADOS SET CPF = $1, ADMISSAO = $2, CARGO = $3 WHERE COD_USUARIO = $4"),
                     ValoresDo(e));
}

void RepositorioEmpregados::RemoveEmpregado(int codUsuario) const {
    conexao_.Executa(QStringLiteral("DELETE FROM EMPREGADOS WHERE COD_USUARIO = $1"), {ParamInteiro(codUsuario)});
}

QList<QPair<int, QString>> RepositorioEmpregados::SemCpf() const {
    const auto resultado = conexao_.Consulta(
        QStringLiteral("SELECT U.CODIGO, U.NOME FROM USUARIOS U LEFT JOIN EMPREGADOS E ON E.COD_USUARIO = U.CODIGO "
                       "WHERE U.TIPO IN (1,2,4) AND (E.CPF IS NULL OR E.CPF = '') ORDER BY U.CODIGO"));
    QList<QPair<int, QString>> semCpf;
    for (int l = 0; l < resultado->linhas; ++l) {
        const Linha linha(*resultado, l);
        semCpf.append({static_cast<int>(linha.Inteiro(0)), linha.Texto(1)});
    }
    return semCpf;
}

QString RepositorioEmpregados::NomeDoUsuario(int codigo) const {
    const auto resultado = conexao_.Consulta(QStringLiteral("SELECT NOME FROM USUARIOS WHERE CODIGO = $1"), {ParamInteiro(codigo)});
    return resultado->linhas == 0 ? QString() : Linha(*resultado, 0).Texto(0);
}
