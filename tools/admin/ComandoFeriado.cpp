// vesk-admin feriado adicionar|listar|remover: the holidays of FERIADOS.

#include "Cadastros.h"
#include "Comandos.h"
#include "Conversoes.h"
#include "Descricoes.h"
#include "FeriadosNacionais.h"
#include "LinhaDeComando.h"
#include "PastaVesk.h"
#include "store/Banco.h"
#include "data/RepositorioFeriados.h"
#include "settings/Erro.h"

namespace {

int AnoDe(const QString& texto) { return InteiroDe(texto, QStringLiteral("O ano"), 1900, 9999); }

const Argumento Data{QStringLiteral("DD/MM/AAAA"), QStringLiteral("a data do feriado (DD/MM/AAAA)")};

class Adicionar : public Comando {
public:
    Adicionar()
        : Comando(QStringLiteral("feriado adicionar"),
                  QStringLiteral("Adiciona o feriado da data ou, com --nacionais, os feriados nacionais do ano,\n"
                                 "com Carnaval, Sexta-feira Santa e Corpus Christi."),
                  {ArgumentoPasta(), {Data.nome, Data.descricao, true},
                   {QStringLiteral("DESCRIÇÃO"), QStringLiteral("a descrição do feriado"), true}},
                  {{.nome = QStringLiteral("nacionais"), .valor = QStringLiteral("ANO"),
                    .descricao = QStringLiteral("os feriados nacionais do ano, no lugar da data")}}) {}

protected:
    void Executa(const LinhaDeComando& parametros) const override {
        TDatabase banco;
        AbrePasta(banco, parametros.Posicional(0));
        Conexao& conexao = banco.conexao();
        std::vector<Feriado> novos;
        if (parametros.Tem(QStringLiteral("nacionais"))) {
            parametros.LimitaPosicionais(1);
            novos = FeriadosNacionais(AnoDe(parametros.Valor(QStringLiteral("nacionais"))));
        } else {
            novos.push_back({DataDigitada(parametros.PosicionalExigido(1, Data.descricao)), TextoDigitado(parametros.Posicional(2))});
        }
        for (const Feriado& f : novos)
            if (f.descricao.size() > TamanhoDescricaoFeriado)
                throw Erro(QStringLiteral("A descrição tem mais de %1 caracteres.").arg(TamanhoDescricaoFeriado));
        TransacaoCadastro(conexao, [&] {
            const RepositorioFeriados feriados(conexao);
            const std::vector<Feriado> existentes = feriados.LeTodos();
            for (const Feriado& f : novos) {
                for (const Feriado& e : existentes)
                    if (e.data == f.data) throw Erro(QStringLiteral("Já há feriado em %1 (%2).").arg(DataCurta(f.data), e.descricao));
                feriados.Insere(f);
            }
        });
        for (const QString& linha : LinhasFeriados(novos)) Saida() << QStringLiteral("Feriado adicionado: ") << linha << '\n';
    }
};

class Listar : public Comando {
public:
    Listar()
        : Comando(QStringLiteral("feriado listar"), QStringLiteral("Lista os feriados de FERIADOS."), {ArgumentoPasta()},
                  {{.nome = QStringLiteral("ano"), .valor = QStringLiteral("ANO"), .descricao = QStringLiteral("só os do ano")}}) {}

protected:
    void Executa(const LinhaDeComando& parametros) const override {
        TDatabase banco;
        AbrePasta(banco, parametros.Posicional(0));
        Conexao& conexao = banco.conexao();
        std::vector<Feriado> feriados = RepositorioFeriados(conexao).LeTodos();
        if (parametros.Tem(QStringLiteral("ano"))) {
            const int ano = AnoDe(parametros.Valor(QStringLiteral("ano")));
            std::erase_if(feriados, [ano](const Feriado& f) { return f.data.year() != ano; });
        }
        Saida() << QStringLiteral("%1 feriado(s)\n").arg(feriados.size());
        for (const QString& linha : LinhasFeriados(feriados)) Saida() << linha << '\n';
    }
};

class Remover : public Comando {
public:
    Remover() : Comando(QStringLiteral("feriado remover"), QStringLiteral("Remove o feriado da data."), {ArgumentoPasta(), Data}, {}) {}

protected:
    void Executa(const LinhaDeComando& parametros) const override {
        TDatabase banco;
        AbrePasta(banco, parametros.Posicional(0));
        Conexao& conexao = banco.conexao();
        const QDate data = DataDigitada(parametros.Posicional(1));
        RemoveFeriado(conexao, data);
        Saida() << QStringLiteral("Feriado de %1 removido.\n").arg(DataCurta(data));
    }
};

}  // namespace

QList<const Comando*> ComandosFeriado() {
    static const Adicionar adicionar;
    static const Listar listar;
    static const Remover remover;
    return {&adicionar, &listar, &remover};
}
