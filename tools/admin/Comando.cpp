/*
 * Runs a command from its declarations: the arguments are parsed against them, then either the
 * help is printed or the derived class's Executa does the work. All text goes through the one
 * stream of Saida.
 */
#include "Comando.h"

#include "Ajuda.h"
#include "LinhaDeComando.h"

Comando::Comando(QString nome, QString descricao, QList<Argumento> argumentos, QList<Opcao> opcoes)
    : nome_(std::move(nome)), descricao_(std::move(descricao)), argumentos_(std::move(argumentos)), opcoes_(std::move(opcoes)) {}

void Comando::Roda(const QStringList& argumentos) const {
    const LinhaDeComando parametros(*this, argumentos);
    if (parametros.PediuAjuda())
        Saida() << AjudaDoComando(*this);
    else
        Executa(parametros);
}

const QStringList& NomesDaAjuda() {
    static const QStringList nomes{QStringLiteral("help"), QStringLiteral("h"), QStringLiteral("ajuda")};
    return nomes;
}

bool PedidoDeAjuda(const QString& argumento) {
    // "--ajuda" loses two characters and "-h" one before the comparison, so "-ajuda" and "--h"
    // count as well.
    return argumento.startsWith(QLatin1Char('-')) &&
           NomesDaAjuda().contains(argumento.mid(argumento.startsWith(QStringLiteral("--")) ? 2 : 1));
}

QTextStream& Saida() {
    static QTextStream saida(stdout);
    return saida;
}

void MostraAvisos(const QStringList& avisos) {
    for (const QString& aviso : avisos) Saida() << QStringLiteral("Aviso: ") << aviso << '\n';
}
