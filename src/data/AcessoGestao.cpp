#include "data/AcessoGestao.h"

#include "data/EsquemaEstacao.h"
#include "data/EsquemaVesk.h"
#include "data/RepositorioAlteracoesGestao.h"
#include "data/RepositorioSenhasGestao.h"
#include "data/RepositorioUsuarios.h"
#include "data/SenhaDigitada.h"
#include "settings/Erro.h"
#include "settings/Relogio.h"
#include "store/Conexao.h"

#include <algorithm>

namespace {

constexpr int CategoriaAdministrador = 1;
constexpr int CategoriaMaster = 5;
constexpr qint64 ChaveSenhas = 0x4745535453454E;  // "GESTSEN": one password change at a time

std::optional<TUsuario> UsuarioDeCodigo(Conexao& conexao, int codigo) {
    const std::vector<TUsuario> usuarios = RepositorioUsuarios(conexao, DetectaLayout(conexao)).LeTodos();
    const auto achado = std::find_if(usuarios.begin(), usuarios.end(), [&](const TUsuario& u) { return u.Codigo == codigo; });
    if (achado == usuarios.end()) return std::nullopt;
    return *achado;
}

void ExigeSenha(const SenhaDigitada& senha) {
    if (senha.Vazia()) throw Erro(QStringLiteral("A senha não pode ficar em branco."));
}

// Inside the transaction.
void GravaSenha(Conexao& conexao, int codigo, const QByteArray& hash, std::optional<int> responsavel) {
    const QString momento = MomentoDaGestao();
    RepositorioSenhasGestao(conexao).Grava(codigo, hash, momento);
    RepositorioAlteracoesGestao(conexao).Acrescenta(
        {momento, responsavel, QStringLiteral("GESTAO_SENHA"), QString::number(codigo), QStringLiteral("senha definida")});
}

}  // namespace

bool CategoriaEntraNaGestao(int categoria) { return categoria == CategoriaAdministrador || categoria == CategoriaMaster; }

QString MomentoDaGestao() {
    const QDateTime agora = Now();
    return agora.toOffsetFromUtc(agora.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

bool GestaoSemSenhas(Conexao& conexao) {
    GaranteEsquemaEstacao(conexao);
    return RepositorioSenhasGestao(conexao).Vazio();
}

ResultadoEntrada ConfereEntrada(Conexao& conexao, int codigo, const SenhaDigitada& senha) {
    GaranteEsquemaEstacao(conexao);
    const std::optional<TUsuario> usuario = UsuarioDeCodigo(conexao, codigo);
    if (!usuario) return ResultadoEntrada::UsuarioDesconhecido;
    const std::optional<QByteArray> hash = RepositorioSenhasGestao(conexao).Hash(codigo);
    // The password is checked before anything else is told about the user.
    if (!hash) return ResultadoEntrada::SemSenha;
    if (!SenhaConfere(*hash, senha)) return ResultadoEntrada::SenhaErrada;
    if (!CategoriaEntraNaGestao(usuario->Categoria)) return ResultadoEntrada::SemPermissao;
    return ResultadoEntrada::Aceita;
}

QString TextoDaEntrada(ResultadoEntrada resultado) {
    switch (resultado) {
    case ResultadoEntrada::Aceita: return {};
    case ResultadoEntrada::SemPermissao:
        return QStringLiteral("Este usuário não é administrador: só administradores entram na Gestão.");
    case ResultadoEntrada::UsuarioDesconhecido:
    case ResultadoEntrada::SemSenha:
    case ResultadoEntrada::SenhaErrada: break;
    }
    return QStringLiteral("Código ou senha incorretos.");
}

void DefineSenhaGestao(Conexao& conexao, int codigo, const SenhaDigitada& senha, std::optional<int> responsavel) {
    ExigeSenha(senha);
    GaranteEsquemaEstacao(conexao);
    const QByteArray hash = HashDaSenha(senha);  // slow on purpose: outside the transaction
    conexao.Transacao(TipoTransacao::Serializada, ChaveSenhas, [&] {
        const std::optional<TUsuario> usuario = UsuarioDeCodigo(conexao, codigo);
        if (!usuario) throw Erro(QStringLiteral("Não existe usuário com o código %1.").arg(codigo));
        if (!CategoriaEntraNaGestao(usuario->Categoria))
            throw Erro(QStringLiteral("O usuário %1 (%2) não é administrador nem master (categoria %3): não pode ter senha "
                                      "da Gestão.").arg(QString::number(codigo), usuario->Nome, QString::number(usuario->Categoria)));
        GravaSenha(conexao, codigo, hash, responsavel);
    });
}

void CriaPrimeiroAdministrador(Conexao& conexao, int codigo, const QString& nome, const SenhaDigitada& senha) {
    ExigeSenha(senha);
    GaranteEsquemaEstacao(conexao);
    const QByteArray hash = HashDaSenha(senha);
    conexao.Transacao(TipoTransacao::Serializada, ChaveSenhas, [&] {
        if (!RepositorioSenhasGestao(conexao).Vazio())
            throw Erro(QStringLiteral("Já existe um administrador com senha nesta base: entre com ele."));
        const std::optional<TUsuario> usuario = UsuarioDeCodigo(conexao, codigo);
        if (usuario && !CategoriaEntraNaGestao(usuario->Categoria))
            throw Erro(QStringLiteral("O usuário %1 (%2) já existe e não é administrador: escolha outro código.")
                           .arg(QString::number(codigo), usuario->Nome));
        if (!usuario) {
            if (nome.trimmed().isEmpty()) throw Erro(QStringLiteral("Informe o nome do administrador."));
            TUsuario novo;
            novo.Codigo = codigo;
            novo.Nome = nome.trimmed();
            novo.Categoria = CategoriaAdministrador;
            RepositorioUsuarios(conexao, DetectaLayout(conexao)).Insere(novo);
            RepositorioAlteracoesGestao(conexao).Acrescenta({MomentoDaGestao(), codigo, QStringLiteral("USUARIOS"),
                                                             QString::number(codigo), QStringLiteral("primeiro administrador incluído")});
        }
        GravaSenha(conexao, codigo, hash, codigo);
    });
}
