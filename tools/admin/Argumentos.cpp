/*
 * The constructor sorts the arguments in one pass into positional ones and name-value pairs, and
 * the other methods only read those two lists.
 */
#include "Argumentos.h"

#include "settings/Erro.h"

Argumentos::Argumentos(const QStringList& argumentos, const QStringList& comValor, const QStringList& flags) {
    for (int i = 0; i < argumentos.size(); ++i) {
        const QString& argumento = argumentos[i];
        // A single dash does not make an option: "-5" is kept as positional.
        if (!argumento.startsWith(QStringLiteral("--"))) {
            posicionais_ << argumento;
            continue;
        }
        QString nome = argumento.mid(2);
        QString valor;
        // Only the first "=" separates: "--nome=a=b" gives the value "a=b".
        const int igual = nome.indexOf(QLatin1Char('='));
        const bool valorJunto = igual >= 0;
        if (valorJunto) {
            valor = nome.mid(igual + 1);
            nome.truncate(igual);
        }
        // A flag written with "=" fails this test and is refused as unknown, unless comValor also
        // lists it.
        if (flags.contains(nome) && !valorJunto) {
            valor.clear();
        } else if (comValor.contains(nome)) {
            if (!valorJunto) {
                if (i + 1 >= argumentos.size()) throw Erro(QStringLiteral("Falta o valor da opção --%1.").arg(nome));
                // The next argument is taken whatever it looks like, even if it starts with "--";
                // advancing i keeps it from being read again.
                valor = argumentos[++i];
            }
        } else {
            throw Erro(QStringLiteral("Opção desconhecida: --%1.").arg(nome));
        }
        // A flag is stored with an empty value, which is enough for Tem to find it.
        opcoes_.append({nome, valor});
    }
}

QString Argumentos::Posicional(int indice, const QString& nome) const {
    if (indice >= posicionais_.size()) throw Erro(QStringLiteral("Falta %1.").arg(nome));
    return posicionais_[indice];
}

void Argumentos::LimitaPosicionais(int maximo) const {
    if (posicionais_.size() > maximo)
        throw Erro(QStringLiteral("Argumento a mais: \"%1\".").arg(posicionais_[maximo]));
}

QString Argumentos::Valor(const QString& opcao) const {
    const QStringList todos = Valores(opcao);
    return todos.isEmpty() ? QString() : todos.last();
}

QStringList Argumentos::Valores(const QString& opcao) const {
    QStringList valores;
    for (const auto& [nome, valor] : opcoes_)
        if (nome == opcao) valores << valor;
    return valores;
}
