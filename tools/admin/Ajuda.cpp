/*
 * Turns the commands' declarations into help text, returned as a string for the caller to show.
 * Both public functions build usage lines with Uso, which has PecasDoUso make one piece for each
 * argument or group of options and Quebra wrap them. Tabela wraps its descriptions with Quebra
 * too, so the width and the hanging indent follow one rule everywhere. Descriptions in the general
 * help are only indented, so their own line breaks decide their width.
 */
#include "Ajuda.h"

#include "Comandos.h"

#include <algorithm>

namespace {

// A line may reach exactly this many characters. A single piece longer than that is not split and
// runs past it.
constexpr qsizetype Largura = 88;

const char* const Apresentacao = R"(vesk-admin: administração das tabelas do sistema VESK numa pasta de dados.

Uma pasta de dados guarda a base SQLite vesk.sqlite ou, quando tem o arquivo
servidor.conf, aponta para um servidor PostgreSQL (conexão do libpq, sem senha: as
senhas ficam em ~/.pgpass, PGPASSFILE ou num arquivo de serviço).

Uso: vesk-admin COMANDO [ARGUMENTOS] [OPÇÕES]
As opções se escrevem --nome valor ou --nome=valor; escreva -- antes de um argumento
que comece com "-". "vesk-admin ajuda COMANDO" ou "vesk-admin COMANDO --help" mostra
a ajuda do comando, com o que quer dizer cada opção.
)";

// texto, then the pieces, a space before each; a piece that would pass the width goes
// to a new line that starts with recuo spaces.
QString Quebra(QString texto, const QStringList& pecas, qsizetype recuo) {
    // Only the last line of texto counts, since Tabela may pass a name already followed by a line
    // break. With no break lastIndexOf gives -1, so the line starts at 0.
    qsizetype inicioDaLinha = texto.lastIndexOf(QLatin1Char('\n')) + 1;
    for (const QString& peca : pecas) {
        const qsizetype linha = texto.size() - inicioDaLinha;
        // With 80 characters on the line, a piece of 7 still fits (80 + 1 + 7 = 88) and one of 8
        // goes to the next. The first test keeps a piece on a line that holds nothing beyond the
        // indent, where breaking would gain no room.
        if (linha > recuo && linha + 1 + peca.size() > Largura) {
            texto += QLatin1Char('\n');
            inicioDaLinha = texto.size();
            // One space short of recuo, because the space put before each piece completes it.
            texto += QString(recuo - 1, QLatin1Char(' '));
        }
        texto += QLatin1Char(' ') + peca;
    }
    return texto;
}

QString Recuado(const QString& texto, int recuo) {
    QStringList linhas = texto.split(QLatin1Char('\n'));
    for (QString& linha : linhas)
        if (!linha.isEmpty()) linha.prepend(QString(recuo, QLatin1Char(' ')));
    return linhas.join(QLatin1Char('\n'));
}

QString Escrita(const Opcao& opcao) {
    return QStringLiteral("--") + opcao.nome + (opcao.valor.isEmpty() ? QString() : QLatin1Char(' ') + opcao.valor) +
           (opcao.repetivel ? QStringLiteral(" ...") : QString());
}

// "PASTA", "[DESCRIÇÃO]", "--codigo N", "[--cno N|--caepf N]", "[--dia DIAS ...]".
QStringList PecasDoUso(const Comando& comando) {
    QStringList pecas;
    for (const Argumento& argumento : comando.Argumentos())
        pecas << (argumento.opcional ? QLatin1Char('[') + argumento.nome + QLatin1Char(']') : argumento.nome);
    const QList<Opcao>& opcoes = comando.Opcoes();
    // The inner while advances i, past the option and the alternatives that follow it.
    // Alternatives must therefore be declared right after their option, and only the first one's
    // exigida decides whether the whole group gets brackets.
    for (qsizetype i = 0; i < opcoes.size();) {
        const bool exigida = opcoes[i].exigida;
        QStringList alternativas{Escrita(opcoes[i])};
        while (++i < opcoes.size() && opcoes[i].alternativa) alternativas << Escrita(opcoes[i]);
        const QString peca = alternativas.join(QLatin1Char('|'));
        pecas << (exigida ? peca : QLatin1Char('[') + peca + QLatin1Char(']'));
    }
    return pecas;
}

QString Uso(const QString& inicio, const Comando& comando) {
    const QString texto = inicio + comando.Nome();
    // Continuation lines start under the first piece: "  " and a name of 6 letters make 8
    // characters, so the indent is 9.
    return Quebra(texto, PecasDoUso(comando), texto.size() + 1);
}

// "  --codigo N         o código do usuário", the descriptions in one column.
class Tabela {
public:
    void Adiciona(const QString& nome, const QString& descricao) { linhas_.append({QStringLiteral("  ") + nome, descricao}); }
    QString Texto() const {
        // The names already carry their indent of two, so the widest is followed by three spaces.
        // The limit of 30 keeps one long name from pushing all the descriptions to the right.
        qsizetype coluna = 0;
        for (const auto& [nome, descricao] : linhas_) coluna = std::max(coluna, nome.size() + 3);
        coluna = std::min<qsizetype>(coluna, 30);
        QString texto;
        for (const auto& [nome, descricao] : linhas_) {
            // A name of 27 characters, indent included, still shares its line when the column is
            // 30; one of 28 stands alone and its description starts below, in the same column.
            // Both forms stop one short, as Quebra adds the last space.
            const QString inicio = nome.size() + 2 < coluna ? nome.leftJustified(coluna - 1)
                                                            : nome + QLatin1Char('\n') + QString(coluna - 1, QLatin1Char(' '));
            texto += Quebra(inicio, descricao.split(QLatin1Char(' ')), coluna) + QLatin1Char('\n');
        }
        return texto;
    }

private:
    QList<QPair<QString, QString>> linhas_;
};

QString NomesDaOpcaoDeAjuda() {
    QStringList nomes = NomesDaAjuda();
    // Shortest first, so a one-letter form comes before the long ones; the length then also
    // chooses between "-" and "--".
    std::sort(nomes.begin(), nomes.end(), [](const QString& a, const QString& b) { return a.size() < b.size(); });
    for (QString& nome : nomes) nome.prepend(nome.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"));
    return nomes.join(QStringLiteral(", "));
}

}  // namespace

QString AjudaGeral() {
    QString texto = QString::fromUtf8(Apresentacao);
    for (const SecaoDeComandos& secao : SecoesDeComandos()) {
        // The text so far ends with a line break, so this one leaves a blank line before the
        // title.
        texto += QLatin1Char('\n') + secao.titulo + QLatin1Char('\n');
        for (const Comando* comando : secao.comandos)
            texto += Uso(QStringLiteral("  "), *comando) + QLatin1Char('\n') + Recuado(comando->Descricao(), 6) + QLatin1Char('\n');
    }
    return texto;
}

QString AjudaDoComando(const Comando& comando) {
    QString texto = Uso(QStringLiteral("Uso: vesk-admin "), comando) + QStringLiteral("\n\n") + comando.Descricao() + QLatin1Char('\n');
    if (!comando.Argumentos().isEmpty()) {
        Tabela argumentos;
        for (const Argumento& argumento : comando.Argumentos()) argumentos.Adiciona(argumento.nome, argumento.descricao);
        texto += QStringLiteral("\nArgumentos:\n") + argumentos.Texto();
    }
    Tabela opcoes;
    // Both values go to a single arg call, so a "%2" inside a description is not taken for a
    // placeholder.
    for (const Opcao& opcao : comando.Opcoes())
        opcoes.Adiciona(Escrita(opcao), opcao.padrao.isEmpty() ? opcao.descricao
                                                               : QStringLiteral("%1 (padrão: %2)").arg(opcao.descricao, opcao.padrao));
    // Added for every command, so the options table is never empty and needs no test like the one
    // for the arguments.
    opcoes.Adiciona(NomesDaOpcaoDeAjuda(), QStringLiteral("mostra esta ajuda"));
    return texto + QStringLiteral("\nOpções:\n") + opcoes.Texto();
}
