#include "store/ServidorConf.h"

#include "store/Banco.h"
#include "store/ErroBanco.h"

#include <QFile>
#include <QMap>
#include <QSaveFile>
#include <libpq-fe.h>

namespace {

const QString NomeArquivo = QStringLiteral("servidor.conf");

// The options the string sets (keyword and value), as libpq reads them.
QList<QPair<QByteArray, QByteArray>> OpcoesDaConexao(const QByteArray& conexao) {
    char* erro = nullptr;
    PQconninfoOption* opcoes = PQconninfoParse(conexao.constData(), &erro);
    if (!opcoes) {
        const QString mensagem = erro ? QString::fromUtf8(erro).trimmed() : QStringLiteral("memória insuficiente");
        PQfreemem(erro);
        throw ErroBanco(QStringLiteral("A conexão do servidor no arquivo servidor.conf é inválida: %1").arg(mensagem));
    }
    QList<QPair<QByteArray, QByteArray>> definidas;
    for (const PQconninfoOption* opcao = opcoes; opcao->keyword; ++opcao)
        if (opcao->val && *opcao->val) definidas.append(qMakePair(QByteArray(opcao->keyword), QByteArray(opcao->val)));
    PQconninfoFree(opcoes);
    return definidas;
}

QMap<QByteArray, QByteArray> MapaDaConexao(const QByteArray& conexao) {
    QMap<QByteArray, QByteArray> mapa;
    for (const auto& [chave, valor] : OpcoesDaConexao(conexao)) mapa.insert(chave, valor);
    return mapa;
}

bool Secreta(const QByteArray& chave) { return chave == "password" || chave == "sslpassword"; }

// host and hostaddr may list several servers, separated by commas.
bool PorTcp(const QMap<QByteArray, QByteArray>& opcoes) {
    for (const QByteArray& endereco : opcoes.value("hostaddr").split(','))
        if (!endereco.trimmed().isEmpty()) return true;
    for (const QByteArray& host : opcoes.value("host").split(',')) {
        const QByteArray nome = host.trimmed();
        if (!nome.isEmpty() && !nome.startsWith('/') && !nome.startsWith('@')) return true;
    }
    return false;
}

// Keyword values are quoted when they hold what would end them.
QByteArray ValorCitado(QByteArray valor) {
    if (!valor.isEmpty() && !valor.contains(' ') && !valor.contains('\'') && !valor.contains('\\')) return valor;
    valor.replace("\\", "\\\\").replace("'", "\\'");
    return '\'' + valor + '\'';
}

}  // namespace

void VerificaConexaoDoServidor(const QByteArray& conexao) {
    const QMap<QByteArray, QByteArray> opcoes = MapaDaConexao(conexao);
    if (opcoes.contains("password"))
        throw ErroBanco(QStringLiteral(
            "O arquivo servidor.conf não pode conter a senha do servidor PostgreSQL. Retire a senha da "
            "conexão e guarde-a no arquivo ~/.pgpass, no arquivo indicado pela variável PGPASSFILE ou "
            "em um arquivo de serviço do PostgreSQL (pg_service.conf)."));
    if (opcoes.contains("sslpassword"))
        throw ErroBanco(QStringLiteral(
            "O arquivo servidor.conf não pode conter a senha da chave do certificado (sslpassword). Retire-a "
            "da conexão e use uma chave sem senha que só o usuário da estação possa ler (permissão 0600)."));
}

SegurancaDoServidor SegurancaDaConexao(const QByteArray& conexao) {
    const QMap<QByteArray, QByteArray> opcoes = MapaDaConexao(conexao);
    if (!PorTcp(opcoes)) return {};
    const QByteArray modo = opcoes.value("sslmode");
    if (modo.isEmpty()) return {"verify-full", {}};
    if (modo != "disable" && modo != "allow" && modo != "prefer" && modo != "require") return {};
    return {{},
            QStringLiteral("A conexão do arquivo servidor.conf usa sslmode=%1: a identidade do servidor PostgreSQL "
                           "não é conferida, e os dados da estação podem ser lidos ou alterados por quem estiver no "
                           "caminho da rede. Use sslmode=verify-full, com o certificado da autoridade do servidor em "
                           "~/.postgresql/root.crt ou no arquivo indicado por sslrootcert.")
                .arg(QString::fromUtf8(modo))};
}

QByteArray SessaoDaConexao(const QByteArray& conexao) {
    const QMap<QByteArray, QByteArray> opcoes = MapaDaConexao(conexao);
    if (opcoes.contains("target_session_attrs")) return {};
    const QByteArray servidores = opcoes.value("hostaddr").isEmpty() ? opcoes.value("host") : opcoes.value("hostaddr");
    return servidores.contains(',') ? QByteArrayLiteral("read-write") : QByteArray();
}

QString ConexaoParaMostrar(const QByteArray& conexao) {
    QByteArrayList partes;
    for (const auto& [chave, valor] : OpcoesDaConexao(conexao))
        if (!Secreta(chave)) partes.append(chave + '=' + ValorCitado(valor));
    return QString::fromUtf8(partes.join(' '));
}

QByteArray LeConexaoDoServidor(const QString& pasta) {
    QFile arquivo(pasta + QLatin1Char('/') + NomeArquivo);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw ErroBanco(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2")
                            .arg(arquivo.fileName(), arquivo.errorString()));
    QByteArray conexao;
    for (const QByteArray& linha : arquivo.readAll().split('\n')) {
        const QByteArray limpa = linha.trimmed();
        if (limpa.isEmpty() || limpa.startsWith('#')) continue;
        conexao += (conexao.isEmpty() ? "" : " ") + limpa;
    }
    if (conexao.isEmpty())
        throw ErroBanco(QStringLiteral("O arquivo \"%1\" não contém a conexão do servidor.").arg(arquivo.fileName()));
    VerificaConexaoDoServidor(conexao);
    return conexao;
}

void DefineServidor(const QString& pasta, const QString& conexao) {
    const QByteArray texto = conexao.trimmed().toUtf8();
    VerificaConexaoDoServidor(texto);
    QSaveFile arquivo(pasta + QLatin1Char('/') + NomeArquivo);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(texto + '\n') < 0 || !arquivo.commit())
        throw ErroBanco(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                            .arg(arquivo.fileName(), arquivo.errorString()));
}
