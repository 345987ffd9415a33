#include "data/RepositorioUsuarios.h"

#include "store/Conexao.h"
#include "store/Insercao.h"
#include "store/Linha.h"
#include "store/LinhaCorrente.h"

#include <algorithm>

namespace {

// The columns of the layout, in table order (TURNO last, when present).
enum Coluna { Codigo, Login, SenhaCry, Nome, Categoria, Tipo, Ramal, Contato, Usuario, Turno };

QStringList Nomes(const LayoutVesk& layout) {
    QStringList nomes;
    for (const ColunaVesk& coluna : ColunasUsuarios(layout)) nomes << coluna.nome;
    return nomes;
}

// Read straight from the engine's buffers: the station loads every user at start.
TUsuario LeUsuario(const LinhaCorrente& linha, bool comTurno) {
    TUsuario u;
    u.Codigo = static_cast<int>(linha.Inteiro(Codigo));
    u.Login = QString::fromUtf8(linha.Texto(Login));
    u.SenhaCry = QString::fromUtf8(linha.Texto(SenhaCry));
    u.Nome = QString::fromUtf8(linha.Texto(Nome));
    u.Categoria = static_cast<int>(linha.Inteiro(Categoria));
    u.Tipo = static_cast<int>(linha.Inteiro(Tipo));
    u.Ramal = static_cast<int>(linha.Inteiro(Ramal));
    u.Contato = linha.Logico(Contato);
    u.Usuario = static_cast<int>(linha.Inteiro(Usuario));
    if (comTurno && !linha.Nulo(Turno)) u.Turno = static_cast<int>(linha.Inteiro(Turno));
    return u;
}

}  // namespace

void RepositorioUsuarios::Percorre(const std::function<void(TUsuario&&)>& trata) const {
    conexao_.Percorre(QStringLiteral("SELECT %1 FROM USUARIOS").arg(Nomes(layout_).join(QStringLiteral(", "))), {},
                      [&](const LinhaCorrente& linha) {
                          trata(LeUsuario(linha, layout_.usuariosComTurno));
                          return true;
                      });
}

void RepositorioUsuarios::PercorreCadastrados(const std::function<void(UsuarioCadastrado&&)>& trata) const {
    enum { Codigo, Nome, Tipo, Turno, Empregado, Cpf, Admissao, Cargo, Desligamento };
    conexao_.Percorre(QStringLiteral("SELECT U.CODIGO, U.NOME, U.TIPO, %1, E.COD_USUARIO, E.CPF, E.ADMISSAO, E.CARGO, D.DATA "
                                     "FROM USUARIOS U LEFT JOIN EMPREGADOS E ON E.COD_USUARIO = U.CODIGO "
                                     "LEFT JOIN GESTAO_DESLIGAMENTOS D ON D.COD_USUARIO = U.CODIGO ORDER BY U.CODIGO")
                          .arg(layout_.usuariosComTurno ? QStringLiteral("U.TURNO") : QStringLiteral("NULL")),
                      {}, [&](const LinhaCorrente& linha) {
                          UsuarioCadastrado u;
                          u.usuario.Codigo = static_cast<int>(linha.Inteiro(Codigo));
                          u.usuario.Nome = QString::fromUtf8(linha.Texto(Nome));
                          u.usuario.Tipo = static_cast<int>(linha.Inteiro(Tipo));
                          if (!linha.Nulo(Turno)) u.usuario.Turno = static_cast<int>(linha.Inteiro(Turno));
                          u.empregado = !linha.Nulo(Empregado);
                          u.cpf = QString::fromUtf8(linha.Texto(Cpf));
                          u.admissao = linha.Data(Admissao);
                          u.cargo = QString::fromUtf8(linha.Texto(Cargo));
                          u.desligamento = linha.Data(Desligamento);
                          trata(std::move(u));
                          return true;
                      });
}

std::vector<TUsuario> RepositorioUsuarios::LeTodos() const {
    std::vector<TUsuario> usuarios;
    Percorre([&usuarios](TUsuario&& u) { usuarios.push_back(std::move(u)); });
    std::stable_sort(usuarios.begin(), usuarios.end(), [](const TUsuario& a, const TUsuario& b) { return a.Codigo < b.Codigo; });
    return usuarios;
}

bool RepositorioUsuarios::Existe(int codigo) const {
    const auto resultado =
        conexao_.Consulta(QStringLiteral("SELECT COUNT(*) FROM USUARIOS WHERE CODIGO = $1"), {ParamInteiro(codigo)});
    return Linha(*resultado, 0).Inteiro(0) > 0;
}

int RepositorioUsuarios::ContaNoTurno(int turno) const {
    if (!layout_.usuariosComTurno) return 0;
    const auto resultado =
        conexao_.Consulta(QStringLiteral("SELECT COUNT(*) FROM USUARIOS WHERE TURNO = $1"), {ParamInteiro(turno)});
    return static_cast<int>(Linha(*resultado, 0).Inteiro(0));
}

void RepositorioUsuarios::Insere(const TUsuario& u) const {
    Parametros valores{ParamInteiro(u.Codigo),    ParamTexto(u.Login),   ParamTexto(u.SenhaCry),
                       ParamTexto(u.Nome),        ParamInteiro(u.Categoria), ParamInteiro(u.Tipo),
                       ParamInteiro(u.Ramal),     ParamLogico(u.Contato), ParamInteiro(u.Usuario)};
    if (layout_.usuariosComTurno) valores.push_back(ParamOuNulo(u.Turno, ParamInteiro, TipoCampo::Inteiro));
    conexao_.Executa(ComandoInsert(QStringLiteral("USUARIOS"), Nomes(layout_)), valores);
}

void RepositorioUsuarios::Atualiza(const TUsuario& u) const {
    if (layout_.usuariosComTurno)
        conexao_.Executa(QStringLiteral("UPDATE USUARIOS SET NOME = $1, TIPO = $2, TURNO = $3 WHERE CODIGO = $4"),
                         {ParamTexto(u.Nome), ParamInteiro(u.Tipo), ParamOuNulo(u.Turno, ParamInteiro, TipoCampo::Inteiro),
                          ParamInteiro(u.Codigo)});
    else
        conexao_.Executa(QStringLiteral("UPDATE USUARIOS SET NOME = $1, TIPO = $2 WHERE CODIGO = $3"),
                         {ParamTexto(u.Nome), ParamInteiro(u.Tipo), ParamInteiro(u.Codigo)});
}

void RepositorioUsuarios::Remove(int codigo) const {
    conexao_.Executa(QStringLiteral("DELETE FROM USUARIOS WHERE CODIGO = $1"), {ParamInteiro(codigo)});
}
