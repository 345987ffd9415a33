#include "ImportaUsuarios.h"

#include "Cadastros.h"
#include "data/EsquemaVesk.h"
#include "Conversoes.h"
#include "Csv.h"
#include "NomesConfundidos.h"
#include "data/RepositorioTurnos.h"
#include "data/RepositorioUsuarios.h"
#include "settings/Erro.h"

#include <QHash>
#include <QSet>
#include <climits>
#include <optional>

namespace {

constexpr int MaximoErrosListados = 50;

// Problems found so far, each with its line.
class Problemas {
public:
    void Adiciona(int linha, const QString& texto) {
        lista_ << (linha > 0 ? QStringLiteral("linha %1: %2").arg(linha).arg(texto) : texto);
    }
    // Raises them all under titulo, when there is any.
    void Lanca(const QString& titulo) const {
        if (lista_.isEmpty()) return;
        QStringList mostrados = lista_.mid(0, MaximoErrosListados);
        if (lista_.size() > MaximoErrosListados)
            mostrados << QStringLiteral("... e mais %1 erro(s).").arg(lista_.size() - MaximoErrosListados);
        throw Erro(titulo + QStringLiteral("\n  ") + mostrados.join(QStringLiteral("\n  ")));
    }

private:
    QStringList lista_;
};

// The checks that need nothing but the user.
void VerificaCampos(const LinhaUsuario& l, Problemas& problemas) {
    const TUsuario& u = l.usuario;
    if (u.Codigo <= 0) problemas.Adiciona(l.linha, QStringLiteral("falta o código (um número maior que zero)"));
    if (u.Nome.trimmed().isEmpty()) problemas.Adiciona(l.linha, QStringLiteral("falta o nome"));
    const auto tamanho = [&](const QString& texto, const QString& campo, int maximo) {
        if (texto.size() > maximo)
            problemas.Adiciona(l.linha, QStringLiteral("%1 com mais de %2 caracteres").arg(campo).arg(maximo));
    };
    tamanho(u.Nome, QStringLiteral("nome"), TamanhoNome);
    tamanho(u.Login, QStringLiteral("login"), TamanhoLogin);
    for (const auto& [texto, campo] : {std::pair{u.Nome, QStringLiteral("o nome")}, std::pair{u.Login, QStringLiteral("o login")}})
        if (const QString defeito = DefeitoDoTexto(texto); !defeito.isEmpty())
            problemas.Adiciona(l.linha, QStringLiteral("%1 %2").arg(campo, defeito));
}


}  // namespace

const QStringList& CamposUsuario() {
    static const QStringList campos{QStringLiteral("codigo"),    QStringLiteral("login"), QStringLiteral("nome"),
                                    QStringLiteral("categoria"), QStringLiteral("tipo"),  QStringLiteral("ramal"),
                                    QStringLiteral("contato"),   QStringLiteral("usuario"), QStringLiteral("turno")};
    return campos;
}

TUsuario UsuarioPadrao() {
    TUsuario u;
    u.Codigo = 0;
    u.Categoria = 0;
    u.Tipo = 1;
    return u;
}

void PreencheCampoUsuario(TUsuario& u, const QString& campo, const QString& texto) {
    if (campo == QStringLiteral("login")) u.Login = texto;
    else if (campo == QStringLiteral("nome")) u.Nome = texto;
    else if (campo == QStringLiteral("contato")) u.Contato = LogicoDe(texto, campo);
    else if (texto.isEmpty()) return;
    else if (campo == QStringLiteral("codigo")) u.Codigo = InteiroDe(texto, QStringLiteral("código"), 1, INT_MAX);
    else if (campo == QStringLiteral("categoria")) u.Categoria = InteiroDe(texto, campo, 0, 5);
    else if (campo == QStringLiteral("tipo")) u.Tipo = InteiroDe(texto, campo, 0, 4);
    else if (campo == QStringLiteral("ramal")) u.Ramal = InteiroDe(texto, campo, 0, 32767);
    else if (campo == QStringLiteral("usuario")) u.Usuario = InteiroDe(texto, QStringLiteral("usuário"), 0, INT_MAX);
    else if (campo == QStringLiteral("turno")) u.Turno = InteiroDe(texto, campo, 0, 32767);
}

QList<LinhaUsuario> LeUsuariosCsv(const QString& caminho) {
    const QList<LinhaCsv> linhas = LinhasCsv(caminho);
    const QString titulo = QStringLiteral("O arquivo %1 tem erros; nenhum usuário foi importado:").arg(caminho);
    Problemas problemas;

    auto linha = linhas.begin();
    const auto vazia = [](const LinhaCsv& l) { return l.lido.texto.trimmed().isEmpty(); };
    while (linha != linhas.end() && vazia(*linha)) ++linha;
    if (linha == linhas.end()) throw Erro(QStringLiteral("O arquivo %1 está vazio.").arg(caminho));

    const QChar separador = SeparadorCsv(linha->lido.texto);
    QStringList colunas;
    try {
        if (!linha->lido.utf8Valido) throw Erro(QStringLiteral("o cabeçalho não é texto UTF-8 válido: salve o arquivo como \"CSV UTF-8\""));
        colunas = DivideLinhaCsv(linha->lido.texto, separador);
    } catch (const Erro& e) {
        problemas.Adiciona(linha->numero, MensagemDe(e));
    }
    QSet<QString> vistas;
    for (QString& coluna : colunas) {
        coluna = coluna.toLower();
        if (!CamposUsuario().contains(coluna))
            problemas.Adiciona(linha->numero, QStringLiteral("coluna desconhecida \"%1\" (as colunas são: %2)")
                                                  .arg(coluna, CamposUsuario().join(QStringLiteral(", "))));
        else if (vistas.contains(coluna))
            problemas.Adiciona(linha->numero, QStringLiteral("coluna \"%1\" repetida").arg(coluna));
        vistas.insert(coluna);
    }
    for (const QString& obrigatoria : {QStringLiteral("codigo"), QStringLiteral("nome")})
        if (!colunas.isEmpty() && !vistas.contains(obrigatoria))
            problemas.Adiciona(linha->numero, QStringLiteral("falta a coluna \"%1\"").arg(obrigatoria));
    problemas.Lanca(titulo);

    QList<LinhaUsuario> usuarios;
    for (++linha; linha != linhas.end(); ++linha) {
        if (vazia(*linha)) continue;
        LinhaUsuario lido{linha->numero, UsuarioPadrao()};
        try {
            const QStringList campos = CamposCsv(*linha, separador, colunas);
            if (campos.size() != colunas.size())
                throw Erro(QStringLiteral("%1 campo(s), mas o cabeçalho tem %2").arg(campos.size()).arg(colunas.size()));
            for (int c = 0; c < colunas.size(); ++c) PreencheCampoUsuario(lido.usuario, colunas[c], campos[c]);
        } catch (const Erro& e) {
            problemas.Adiciona(lido.linha, MensagemDe(e));
            continue;
        }
        VerificaCampos(lido, problemas);
        usuarios.append(lido);
    }
    problemas.Lanca(titulo);
    if (usuarios.isEmpty()) throw Erro(QStringLiteral("O arquivo %1 não tem nenhum usuário.").arg(caminho));
    return usuarios;
}

namespace {

// Checks the users against each other and against the tables, inside the transaction; the
// row of the code alterado, when given, is the one being changed and not counted against it.
void ConfereContraTabelas(Conexao& conexao, const LayoutVesk& layout, const QList<LinhaUsuario>& linhas,
                          std::optional<int> alterado, const QString& titulo) {
    QHash<int, int> codigos;      // code -> line (0 = already in USUARIOS)
    QHash<QString, int> logins;   // lower-case login -> line
    NomesNaEstacao nomes;
    for (const TUsuario& u : RepositorioUsuarios(conexao, layout).LeTodos()) {
        if (alterado == u.Codigo) continue;
        codigos.insert(u.Codigo, 0);
        if (!u.Login.isEmpty()) logins.insert(u.Login.toLower(), 0);
        nomes.Adiciona(u);
    }
    QSet<int> turnos;
    for (const TPontoConf& t : RepositorioTurnos(conexao, layout).LeTodos()) turnos.insert(t.Turno);

    Problemas problemas;
    const auto repetido = [&](int linha, int anterior, const QString& oque) {
        problemas.Adiciona(linha, anterior == 0 ? QStringLiteral("já existe usuário com %1").arg(oque)
                                                : QStringLiteral("%1 repetido (já na linha %2)").arg(oque, QString::number(anterior)));
    };
    for (const LinhaUsuario& l : linhas) {
        const TUsuario& u = l.usuario;
        VerificaCampos(l, problemas);
        if (u.Codigo > 0 && codigos.contains(u.Codigo))
            repetido(l.linha, codigos.value(u.Codigo), QStringLiteral("o código %1").arg(u.Codigo));
        else if (u.Codigo > 0) codigos.insert(u.Codigo, l.linha);
        const QString login = u.Login.toLower();
        if (!login.isEmpty() && logins.contains(login))
            repetido(l.linha, logins.value(login), QStringLiteral("o login \"%1\"").arg(u.Login));
        else if (!login.isEmpty()) logins.insert(login, l.linha);
        if (const NomesNaEstacao::Dono* outro = nomes.Confundido(u))
            problemas.Adiciona(l.linha, QStringLiteral("a estação não distingue o nome \"%1\" do nome \"%2\" %3")
                                            .arg(u.Nome, outro->usuario.Nome,
                                                 outro->linha == 0
                                                     ? QStringLiteral("do usuário %1").arg(outro->usuario.Codigo)
                                                     : QStringLiteral("da linha %1").arg(outro->linha)));
        nomes.Adiciona(u, l.linha);
        if (u.Turno && !layout.usuariosComTurno)
            problemas.Adiciona(l.linha, QStringLiteral("a tabela USUARIOS tem o layout antigo, sem TURNO: deixe o turno vazio"));
        else if (u.Turno && *u.Turno != 0 && !turnos.contains(*u.Turno))
            problemas.Adiciona(l.linha, QStringLiteral("o turno %1 não existe em PONTOCONF").arg(*u.Turno));
    }
    problemas.Lanca(titulo);
}

}  // namespace

QStringList AdicionaUsuarios(Conexao& conexao, const QList<LinhaUsuario>& linhas) {
    const LayoutVesk layout = DetectaLayout(conexao);
    TransacaoCadastro(conexao, [&] {
        ConfereContraTabelas(conexao, layout, linhas, std::nullopt,
                             linhas.size() == 1 && linhas.first().linha == 0 ? QStringLiteral("O usuário não foi adicionado:")
                                                                             : QStringLiteral("Nenhum usuário foi adicionado:"));
        const RepositorioUsuarios usuarios(conexao, layout);
        for (const LinhaUsuario& l : linhas) usuarios.Insere(l.usuario);
    });
    QStringList avisos;
    for (const LinhaUsuario& l : linhas)
        if (const QString aviso = AvisoDeCodigo(l.usuario); !aviso.isEmpty()) avisos << aviso;
    return avisos;
}

void AlteraUsuario(Conexao& conexao, const TUsuario& usuario) {
    const LayoutVesk layout = DetectaLayout(conexao);
    TransacaoCadastro(conexao, [&] {
        const RepositorioUsuarios usuarios(conexao, layout);
        if (!usuarios.Existe(usuario.Codigo)) throw Erro(QStringLiteral("Não existe usuário com o código %1.").arg(usuario.Codigo));
        ConfereContraTabelas(conexao, layout, {LinhaUsuario{0, usuario}}, usuario.Codigo, QStringLiteral("O usuário não foi alterado:"));
        usuarios.Atualiza(usuario);
    });
}
