// vesk-admin feriado adicionar|listar|remover PASTA ...

#include "Argumentos.h"
#include "Cadastros.h"
#include "Comandos.h"
#include "Conversoes.h"
#include "Descricoes.h"
#include "FeriadosNacionais.h"
#include "PastaVesk.h"
#include "data/RepositorioFeriados.h"
#include "settings/Erro.h"

namespace {

int AnoDe(const QString& texto) { return InteiroDe(texto, QStringLiteral("O ano"), 1900, 9999); }

void Adiciona(const Argumentos& args) {
    std::vector<Feriado> novos;
    if (args.Tem(QStringLiteral("nacionais"))) {
        args.LimitaPosicionais(1);
        novos = FeriadosNacionais(AnoDe(args.Valor(QStringLiteral("nacionais"))));
    } else {
        args.LimitaPosicionais(3);
        novos.push_back({DataDigitada(args.Posicional(1, QStringLiteral("a data do feriado (DD/MM/AAAA)"))),
                         TextoDigitado(args.TemPosicional(2) ? args.Posicional(2, {}) : QString())});
    }
    for (const Feriado& f : novos)
        if (f.descricao.size() > TamanhoDescricaoFeriado)
            throw Erro(QStringLiteral("A descrição tem mais de %1 caracteres.").arg(TamanhoDescricaoFeriado));
    TransacaoCadastro([&] {
        const RepositorioFeriados feriados(BaseVesk());
        const std::vector<Feriado> existentes = feriados.LeTodos();
        for (const Feriado& f : novos) {
            for (const Feriado& e : existentes)
                if (e.data == f.data) throw Erro(QStringLiteral("Já há feriado em %1 (%2).").arg(DataCurta(f.data), e.descricao));
            feriados.Insere(f);
        }
    });
    for (const QString& linha : LinhasFeriados(novos)) Saida() << QStringLiteral("Feriado adicionado: ") << linha << '\n';
}

void Lista(const Argumentos& args) {
    std::vector<Feriado> feriados = RepositorioFeriados(BaseVesk()).LeTodos();
    if (args.Tem(QStringLiteral("ano"))) {
        const int ano = AnoDe(args.Valor(QStringLiteral("ano")));
        std::erase_if(feriados, [ano](const Feriado& f) { return f.data.year() != ano; });
    }
    Saida() << QStringLiteral("%1 feriado(s)\n").arg(feriados.size());
    for (const QString& linha : LinhasFeriados(feriados)) Saida() << linha << '\n';
}

}  // namespace

void ComandoFeriado(const QStringList& argumentos) {
    const QString acao = AcaoDe(argumentos, QStringLiteral("feriado"));
    const QStringList opcoes = acao == QStringLiteral("adicionar") ? QStringList{QStringLiteral("nacionais")}
                               : acao == QStringLiteral("listar")  ? QStringList{QStringLiteral("ano")}
                                                                   : QStringList();
    const Argumentos args(argumentos.mid(1), opcoes);
    AbrePasta(args.Posicional(0, QStringLiteral("a pasta de dados")));
    if (acao == QStringLiteral("adicionar")) {
        Adiciona(args);
    } else if (acao == QStringLiteral("listar")) {
        args.LimitaPosicionais(1);
        Lista(args);
    } else {
        args.LimitaPosicionais(2);
        const QDate data = DataDigitada(args.Posicional(1, QStringLiteral("a data do feriado (DD/MM/AAAA)")));
        RemoveFeriado(data);
        Saida() << QStringLiteral("Feriado de %1 removido.\n").arg(DataCurta(data));
    }
}
