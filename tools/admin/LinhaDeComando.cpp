#include "LinhaDeComando.h"

#include "Comando.h"
#include "Conversoes.h"
#include "settings/Erro.h"

namespace {

// "--nome" or "-nome", as the person wrote it (up to the "=").
QString ComoEscrita(const QStringList& argumentos, const QString& nome) {
    return argumentos.contains(QLatin1Char('-') + nome) ? QLatin1Char('-') + nome : QStringLiteral("--") + nome;
}

QString NomeDaOpcao(const QString& argumento) {
    const QString nome = argumento.section(QLatin1Char('='), 0, 0);
    return nome.mid(nome.startsWith(QStringLiteral("--")) ? 2 : 1);
}

const Opcao* Declarada(const Comando& comando, const QString& nome) {
    for (const Opcao& opcao : comando.Opcoes())
        if (opcao.nome == nome) return &opcao;
    return nullptr;
}

}  // namespace

LinhaDeComando::LinhaDeComando(const Comando& comando, const QStringList& argumentos) {
    // "-nome" is "--nome": no option of the tool is a bundle of one-letter options.
    leitor_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    leitor_.addOption(QCommandLineOption(NomesDaAjuda()));
    for (const Opcao& opcao : comando.Opcoes())
        leitor_.addOption(QCommandLineOption(opcao.nome, opcao.descricao, opcao.valor, opcao.padrao));
    leu_ = leitor_.parse(QStringList{QStringLiteral("vesk-admin")} + argumentos);
    posicionais_ = leitor_.positionalArguments();
    if (!PediuAjuda()) Confere(comando, argumentos);
}

bool LinhaDeComando::PediuAjuda() const { return leitor_.isSet(NomesDaAjuda().first()); }

QString LinhaDeComando::PosicionalExigido(int indice, const QString& descricao) const {
    if (!TemPosicional(indice)) throw Erro(QStringLiteral("Falta %1.").arg(descricao));
    return posicionais_[indice];
}

void LinhaDeComando::LimitaPosicionais(int maximo) const {
    if (posicionais_.size() > maximo) throw Erro(QStringLiteral("Argumento a mais: \"%1\".").arg(posicionais_[maximo]));
}

void LinhaDeComando::Confere(const Comando& comando, const QStringList& argumentos) const {
    const QStringList desconhecidas = leitor_.unknownOptionNames();
    if (!desconhecidas.isEmpty())
        throw Erro(QStringLiteral("Opção desconhecida: %1.").arg(ComoEscrita(argumentos, desconhecidas.first())));
    if (!leu_) {
        // Known options only: either "--nome=valor" for an option that takes no value, or
        // the last argument an option whose value is missing.
        for (const QString& argumento : argumentos) {
            const Opcao* opcao = Declarada(comando, NomeDaOpcao(argumento));
            if (argumento.startsWith(QLatin1Char('-')) && argumento.contains(QLatin1Char('=')) && opcao && opcao->valor.isEmpty())
                throw Erro(QStringLiteral("A opção %1 não leva valor.").arg(argumento.section(QLatin1Char('='), 0, 0)));
        }
        throw Erro(QStringLiteral("Falta o valor da opção %1.").arg(argumentos.last()));
    }
    for (int i = 0; i < comando.Argumentos().size(); ++i)
        if (!comando.Argumentos()[i].opcional) PosicionalExigido(i, comando.Argumentos()[i].descricao);
    LimitaPosicionais(static_cast<int>(comando.Argumentos().size()));
    for (const Opcao& opcao : comando.Opcoes())
        if (opcao.exigida && Valor(opcao.nome).isEmpty())
            throw Erro(QStringLiteral("Falta a opção --%1 %2.").arg(opcao.nome, opcao.valor));
}

QStringList ArgumentosDoPrograma(int argc, const char* const* argv) {
    QStringList argumentos;
    for (int i = 1; i < argc; ++i) {
        const TextoLido argumento = DeUtf8(argv[i]);
        if (!argumento.utf8Valido) {
            const QString anterior = argumentos.value(i - 2);
            const QString qual = argumento.texto.startsWith(QLatin1Char('-')) && argumento.texto.contains(QLatin1Char('='))
                                     ? QStringLiteral("O valor de %1").arg(argumento.texto.section(QLatin1Char('='), 0, 0))
                                 : anterior.startsWith(QLatin1Char('-')) ? QStringLiteral("O argumento depois de %1").arg(anterior)
                                                                        : QStringLiteral("O argumento %1").arg(i);
            throw Erro(QStringLiteral("%1 não é texto UTF-8 válido: confira a codificação do terminal ou do script.").arg(qual));
        }
        argumentos << argumento.texto;
    }
    return argumentos;
}
