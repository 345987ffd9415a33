#include "store/ServidorConf.h"

#include "store/Banco.h"
#include "store/ErroBanco.h"

#include <QFile>
#include <QSaveFile>
#include <libpq-fe.h>

namespace {

const QString NomeArquivo = QStringLiteral("servidor.conf");

}  // namespace

void VerificaConexaoDoServidor(const QByteArray& conexao) {
    char* erro = nullptr;
    PQconninfoOption* opcoes = PQconninfoParse(conexao.constData(), &erro);
    if (!opcoes) {
        const QString mensagem = erro ? QString::fromUtf8(erro).trimmed() : QStringLiteral("memória insuficiente");
        PQfreemem(erro);
        throw ErroBanco(QStringLiteral("A conexão do servidor no arquivo servidor.conf é inválida: %1").arg(mensagem));
    }
    bool comSenha = false;
    for (const PQconninfoOption* opcao = opcoes; opcao->keyword; ++opcao)
        if (qstrcmp(opcao->keyword, "password") == 0 && opcao->val && *opcao->val) comSenha = true;
    PQconninfoFree(opcoes);
    if (comSenha)
        throw ErroBanco(QStringLiteral(
            "O arquivo servidor.conf não pode conter a senha do servidor PostgreSQL. Retire a senha da "
            "conexão e guarde-a no arquivo ~/.pgpass, no arquivo indicado pela variável PGPASSFILE ou "
            "em um arquivo de serviço do PostgreSQL (pg_service.conf)."));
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
