#include "office/AlteracoesDaGestao.h"

#include "data/AcessoGestao.h"
#include "data/RepositorioAlteracoesGestao.h"
#include "record/RepositorioEmpregados.h"

void RegistraAlteracao(Conexao& conexao, int responsavel, const QString& tabela, const QString& chave, const QString& descricao) {
    RepositorioAlteracoesGestao(conexao).Acrescenta({MomentoDaGestao(), responsavel, tabela, chave, descricao});
}

QString CpfDoResponsavel(Conexao& conexao, int responsavel) {
    const auto empregado = RepositorioEmpregados(conexao).LeEmpregado(responsavel);
    return empregado ? empregado->cpf : QString();
}
