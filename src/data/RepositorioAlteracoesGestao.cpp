#include "data/RepositorioAlteracoesGestao.h"

#include "store/Conexao.h"
#include "store/Linha.h"

void RepositorioAlteracoesGestao::Acrescenta(const AlteracaoGestao& a) const {
    conexao_.Executa(QStringLiteral("INSERT INTO GESTAO_ALTERACOES (MOMENTO, COD_RESPONSAVEL, TABELA, CHAVE, DESCRICAO) "
                                    "VALUES ($1, $2, $3, $4, $5)"),
                     {ParamTexto(a.momento), ParamOuNulo(a.responsavel, ParamInteiro, TipoCampo::Inteiro),
                      ParamTexto(a.tabela), ParamTexto(a.chave), ParamTexto(a.descricao)});
}

QList<AlteracaoGestao> RepositorioAlteracoesGestao::LeTodas() const {
    QList<AlteracaoGestao> alteracoes;
    const auto resultado = conexao_.Consulta(
        QStringLiteral("SELECT MOMENTO, COD_RESPONSAVEL, TABELA, CHAVE, DESCRICAO FROM GESTAO_ALTERACOES ORDER BY MOMENTO"));
    for (int l = 0; l < resultado->linhas; ++l) {
        const Linha linha(*resultado, l);
        AlteracaoGestao a{linha.Texto(0), std::nullopt, linha.Texto(2), linha.Texto(3), linha.Texto(4)};
        if (!linha.Nulo(1)) a.responsavel = static_cast<int>(linha.Inteiro(1));
        alteracoes.append(a);
    }
    return alteracoes;
}
