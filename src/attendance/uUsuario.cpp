#include "attendance/uUsuario.h"

#include "attendance/uTurnos.h"
#include "data/RepositorioDesligamentos.h"
#include "data/RepositorioUsuarios.h"
#include "settings/Falhas.h"
#include "settings/Relogio.h"
#include "store/Banco.h"

#include <QLocale>
#include <optional>

namespace {

// The first user, in list order, for whom achou answers true; raises in the lookup's words.
template <class Criterio>
TUsuario* Localiza(const std::vector<std::unique_ptr<TUsuario>>& itens, const QString& frase, Criterio achou) {
    return RelancaComo(frase, [&]() -> TUsuario* {
        for (const auto& usuario : itens)
            if (achou(*usuario)) return usuario.get();
        return nullptr;
    });
}

int CategoriaDe(int valor) { return valor >= 0 && valor <= 5 ? valor : 0; }
int TipoDe(int valor) { return valor >= 1 && valor <= 4 ? valor : 0; }
int RamalDe(int valor) { return static_cast<qint16>(static_cast<quint16>(valor & 0xFFFF)); }
int TurnoDe(const Escala& escala, int valor) { return TurnoExistente(escala, valor) ? valor : 0; }

// Rows in table order; a failure raises after the rows before it were added.
// A user dismissed before today is no longer offered: the office's dismissal leaves the
// USUARIOS row and the punches in place.
void LeUsuarios(TDatabase& banco, const Escala& escala, TListaUsuarios& lista) {
    const QHash<int, QDate> desligamentos = RepositorioDesligamentos(banco.conexao()).LeTodos();
    const QDate hoje = Date();
    RepositorioUsuarios(banco.conexao()).Percorre([&](TUsuario&& lido) {
        if (const auto desligado = desligamentos.constFind(lido.Codigo);
            desligado != desligamentos.cend() && *desligado < hoje)
            return;
        auto usuario = std::make_unique<TUsuario>(std::move(lido));
        usuario->Categoria = CategoriaDe(usuario->Categoria);
        usuario->Tipo = TipoDe(usuario->Tipo);
        usuario->Ramal = RamalDe(usuario->Ramal);
        usuario->Turno = TurnoDe(escala, usuario->Turno.value_or(0));
        lista.Adiciona(std::move(usuario));
    });
}

}  // namespace

// Upper-casing of the station's locale: accented letters fold too (josé -> JOSÉ).
QString NomeComparado(const QString& nome) {
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    return brasil.toUpper(nome);
}

TUsuario* TListaUsuarios::Adiciona(std::unique_ptr<TUsuario> usuario) {
    if (!usuario) return nullptr;
    return itens_.emplace_back(std::move(usuario)).get();
}

TUsuario* TListaUsuarios::LocalizaCodigo(int codigo) const {
    return Localiza(itens_, QStringLiteral("Erro ao localizar codigo usuario."),
                    [codigo](const TUsuario& u) { return u.Codigo == codigo; });
}

TUsuario* TListaUsuarios::LocalizaNome(const QString& nome) const {
    const QString procurado = NomeComparado(nome);
    return Localiza(itens_, QStringLiteral("Erro ao localizar nome usuario."),
                    [&procurado](const TUsuario& u) { return NomeComparado(u.Nome) == procurado; });
}

TUsuario* TListaUsuarios::Item(int indice) const {
    if (indice < 0 || indice >= Count())
        throw Erro(QStringLiteral("Índice da lista fora dos limites (%1)").arg(indice));
    return itens_[static_cast<size_t>(indice)].get();
}

// The users read before a failure still replace the previous directory, and the
// current user is looked up again by code in the new one.
void CarregaUsuarios(TDatabase& banco, const Escala& escala, UsuariosEstacao& usuarios) {
    const int codigoAtual = usuarios.atual ? usuarios.atual->Codigo : -1;
    auto nova = std::make_unique<TListaUsuarios>();
    std::optional<QString> falha;
    try {
        LeUsuarios(banco, escala, *nova);
    } catch (const std::exception& e) {
        falha = MensagemDe(e);
    }
    usuarios.atual = nullptr;
    usuarios.lista = std::move(nova);
    try {
        usuarios.atual = usuarios.lista->LocalizaCodigo(codigoAtual);
    } catch (const std::exception& e) {
        if (!falha) falha = MensagemDe(e);
    }
    if (falha) throw Erro(QStringLiteral("Erro ao carregar tabela usuarios.\r\nErro: ") + *falha);
}
