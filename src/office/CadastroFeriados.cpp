#include "office/CadastroFeriados.h"

#include "Cadastros.h"
#include "Descricoes.h"
#include "FeriadosNacionais.h"
#include "data/EsquemaEstacao.h"
#include "data/RepositorioFeriados.h"
#include "data/TabelasVesk.h"
#include "office/AlteracoesDaGestao.h"
#include "settings/Erro.h"

#include <algorithm>

namespace {

const QString Tabela = QStringLiteral("FERIADOS");

QString Chave(const QDate& data) { return data.toString(Qt::ISODate); }

// Inside the transaction.
void Insere(Conexao& conexao, const Feriado& feriado, int responsavel) {
    RepositorioFeriados(conexao).Insere(feriado);
    RegistraAlteracao(conexao, responsavel, Tabela, Chave(feriado.data), QStringLiteral("incluído \"%1\"").arg(feriado.descricao));
}

}  // namespace

std::vector<Feriado> FeriadosDoAno(Conexao& conexao, int ano) {
    std::vector<Feriado> feriados = RepositorioFeriados(conexao).LeTodos();
    std::erase_if(feriados, [ano](const Feriado& f) { return f.data.year() != ano; });
    return feriados;
}

int AdicionaFeriadosNacionais(Conexao& conexao, int ano, int responsavel) {
    GaranteEsquemaEstacao(conexao);
    int adicionados = 0;
    TransacaoCadastro(conexao, [&] {
        adicionados = 0;
        const RepositorioFeriados feriados(conexao);
        for (const Feriado& f : FeriadosNacionais(ano)) {
            if (feriados.Existe(f.data)) continue;
            Insere(conexao, f, responsavel);
            ++adicionados;
        }
    });
    return adicionados;
}

void AdicionaFeriadoLocal(Conexao& conexao, const Feriado& feriado, int responsavel) {
    const Feriado novo{feriado.data, feriado.descricao.trimmed()};
    if (!novo.data.isValid()) throw Erro(QStringLiteral("Informe a data do feriado."));
    if (novo.descricao.isEmpty()) throw Erro(QStringLiteral("Informe a descrição do feriado."));
    if (novo.descricao.size() > TamanhoDescricaoFeriado)
        throw Erro(QStringLiteral("A descrição tem mais de %1 caracteres.").arg(TamanhoDescricaoFeriado));
    GaranteEsquemaEstacao(conexao);
    TransacaoCadastro(conexao, [&] {
        for (const Feriado& e : RepositorioFeriados(conexao).LeTodos())
            if (e.data == novo.data) throw Erro(QStringLiteral("Já há feriado em %1 (%2).").arg(DataCurta(novo.data), e.descricao));
        Insere(conexao, novo, responsavel);
    });
}

void RemoveFeriadoDaData(Conexao& conexao, const QDate& data, int responsavel) {
    GaranteEsquemaEstacao(conexao);
    TransacaoCadastro(conexao, [&] {
        RemoveFeriado(conexao, data);
        RegistraAlteracao(conexao, responsavel, Tabela, Chave(data), QStringLiteral("removido"));
    });
}
