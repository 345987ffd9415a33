#include "users/uUsuario.h"

#include "settings/Falhas.h"
#include "attendance/PosicoesColunas.h"
#include "attendance/uTurnos.h"
#include "store/uPellarDB.h"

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
qint16 RamalDe(int valor) { return static_cast<qint16>(static_cast<quint16>(valor & 0xFFFF)); }
int TurnoDe(int valor) { return TurnoExistente(valor) ? valor : 0; }

// The USUARIOS columns, in the order they are read.
enum Coluna { Codigo, Login, SenhaCry, Nome, Categoria, Tipo, Ramal, Contato, Usuario, Turno };
const QStringList ColunasUsuarios = {QStringLiteral("CODIGO"),    QStringLiteral("LOGIN"),   QStringLiteral("SENHACRY"),
                                     QStringLiteral("NOME"),      QStringLiteral("CATEGORIA"), QStringLiteral("TIPO"),
                                     QStringLiteral("RAMAL"),     QStringLiteral("CONTATO"), QStringLiteral("USUARIO"),
                                     QStringLiteral("TURNO")};

std::unique_ptr<TUsuario> LeUsuario(const TXQuery& q, const std::vector<int>& pos) {
    auto campo = [&](Coluna c) { return q.Fields(pos[c]); };
    auto usuario = std::make_unique<TUsuario>();
    usuario->Codigo = campo(Codigo).AsInteger();
    usuario->Login = campo(Login).AsString();
    usuario->SenhaCry = campo(SenhaCry).AsString();
    usuario->Nome = campo(Nome).AsString();
    usuario->Categoria = CategoriaDe(campo(Categoria).AsInteger());
    usuario->Tipo = TipoDe(campo(Tipo).AsInteger());
    usuario->Ramal = RamalDe(campo(Ramal).AsInteger());
    usuario->Contato = campo(Contato).AsBoolean();
    usuario->Usuario = campo(Usuario).AsInteger();
    usuario->Turno = TurnoDe(campo(Turno).AsInteger());
    return usuario;
}

void LeUsuarios(TListaUsuarios& lista) {
    TXQuery q;
    q.SQL.append(AjustaSQL(QStringLiteral("SELECT * FROM USUARIOS")));
    q.Open();
    if (q.IsEmpty()) return;
    const std::vector<int> pos = PosicoesColunas(q, ColunasUsuarios);
    for (; !q.Eof(); q.Next()) lista.Adiciona(LeUsuario(q, pos));
}

}  // namespace

// Upper-casing of the station's locale: accented letters fold too (josé -> JOSÉ).
QString NomeComparado(const QString& nome) {
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    return brasil.toUpper(nome);
}

bool OferecidoNaListaDeNomes(int tipo) { return tipo == 1 || tipo == 2 || tipo == 4; }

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
void CarregaUsuarios() {
    const int codigoAtual = UsuarioAtual ? UsuarioAtual->Codigo : -1;
    auto nova = std::make_unique<TListaUsuarios>();
    std::optional<QString> falha;
    try {
        LeUsuarios(*nova);
    } catch (const std::exception& e) {
        falha = MensagemDe(e);
    }
    UsuarioAtual = nullptr;
    ListaUsuarios = std::move(nova);
    try {
        UsuarioAtual = ListaUsuarios->LocalizaCodigo(codigoAtual);
    } catch (const std::exception& e) {
        if (!falha) falha = MensagemDe(e);
    }
    if (falha) throw Erro(QStringLiteral("Erro ao carregar tabela usuarios.\r\nErro: ") + *falha);
}
