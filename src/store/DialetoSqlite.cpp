#include "store/Dialeto.h"

#include "store/LexicoSql.h"

#include <optional>

// SQLite keeps dates as ISO text, booleans as 1/0 and numbers AUTOINC columns with an
// AUTOINCREMENT rowid key; it takes one column per ALTER TABLE ... ADD.

namespace {

using Pecas = std::vector<PecaSql>;

bool Digitos(QStringView texto) {
    for (QChar c : texto)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// '03/07/2005' -> '2005-03-07'; anything else is left alone.
std::optional<QString> DataIso(QStringView literal) {
    if (literal.size() != 12 || literal[3] != u'/' || literal[6] != u'/' || literal[11] != u'\'') return {};
    const QStringView mes = literal.mid(1, 2), dia = literal.mid(4, 2), ano = literal.mid(7, 4);
    if (!Digitos(mes) || !Digitos(dia) || !Digitos(ano)) return {};
    const int m = mes.toInt(), d = dia.toInt();
    if (m < 1 || m > 12 || d < 1 || d > 31) return {};
    QString iso;
    iso.reserve(12);
    iso += QLatin1Char('\'');
    iso += ano;
    iso += QLatin1Char('-');
    iso += mes;
    iso += QLatin1Char('-');
    iso += dia;
    iso += QLatin1Char('\'');
    return iso;
}

// Index of the next piece that is not blank, from i on.
size_t Proxima(const Pecas& pecas, size_t i) {
    while (i < pecas.size() && pecas[i].tipo == TipoPeca::Branco) ++i;
    return i;
}

bool Simbolo(const Pecas& pecas, size_t i, QChar c) {
    return i < pecas.size() && pecas[i].tipo == TipoPeca::Simbolo && pecas[i].texto[0] == c;
}

bool MesmoNome(const PecaSql& peca, QStringView nome) {
    return (peca.tipo == TipoPeca::Palavra || peca.tipo == TipoPeca::Nome) &&
           peca.texto.compare(nome, Qt::CaseInsensitive) == 0;
}

// The pieces [inicio, fim) of a table constraint ",PRIMARY KEY(coluna)", when present.
std::pair<size_t, size_t> ChavePrimariaDe(const Pecas& pecas, QStringView coluna) {
    for (size_t i = 0; i < pecas.size(); ++i) {
        if (!Simbolo(pecas, i, u',')) continue;
        size_t j = Proxima(pecas, i + 1);
        if (j >= pecas.size() || !PalavraIgual(pecas[j], QLatin1StringView("PRIMARY"))) continue;
        j = Proxima(pecas, j + 1);
        if (j >= pecas.size() || !PalavraIgual(pecas[j], QLatin1StringView("KEY"))) continue;
        j = Proxima(pecas, j + 1);
        if (!Simbolo(pecas, j, u'(')) continue;
        j = Proxima(pecas, j + 1);
        if (j >= pecas.size() || !MesmoNome(pecas[j], coluna)) continue;
        j = Proxima(pecas, j + 1);
        if (!Simbolo(pecas, j, u')')) continue;
        return {i, j + 1};
    }
    return {0, 0};
}

// For "ALTER TABLE T ADD a X, ADD b Y": the index of the table name and of each comma
// that starts another ADD at the outer level.
std::vector<size_t> DivisoesDoAlter(const Pecas& pecas, size_t& indiceTabela) {
    std::vector<size_t> virgulas;
    size_t i = Proxima(pecas, 0);
    if (i >= pecas.size() || !PalavraIgual(pecas[i], QLatin1StringView("ALTER"))) return virgulas;
    i = Proxima(pecas, i + 1);
    if (i >= pecas.size() || !PalavraIgual(pecas[i], QLatin1StringView("TABLE"))) return virgulas;
    indiceTabela = Proxima(pecas, i + 1);
    int nivel = 0;
    for (i = indiceTabela + 1; i < pecas.size(); ++i) {
        if (Simbolo(pecas, i, u'(')) ++nivel;
        else if (Simbolo(pecas, i, u')')) --nivel;
        else if (nivel == 0 && Simbolo(pecas, i, u',')) {
            const size_t j = Proxima(pecas, i + 1);
            if (j < pecas.size() && PalavraIgual(pecas[j], QLatin1StringView("ADD"))) virgulas.push_back(i);
        }
    }
    return virgulas;
}

QStringView ColunaAutoinc(const Pecas& pecas) {
    QStringView anterior;
    for (const PecaSql& peca : pecas) {
        if (PalavraIgual(peca, QLatin1StringView("AUTOINC"))) return anterior;
        if (peca.tipo == TipoPeca::Palavra || peca.tipo == TipoPeca::Nome) anterior = peca.texto;
    }
    return {};
}

void AcrescentaTraduzida(QString& saida, const PecaSql& peca) {
    if (peca.tipo == TipoPeca::Texto) {
        if (const auto iso = DataIso(peca.texto)) {
            saida += *iso;
            return;
        }
    } else if (peca.tipo == TipoPeca::Palavra) {
        if (PalavraIgual(peca, QLatin1StringView("TRUE"))) {
            saida += QLatin1Char('1');
            return;
        }
        if (PalavraIgual(peca, QLatin1StringView("FALSE"))) {
            saida += QLatin1Char('0');
            return;
        }
        if (PalavraIgual(peca, QLatin1StringView("AUTOINC"))) {
            saida += QLatin1StringView("INTEGER PRIMARY KEY AUTOINCREMENT");
            return;
        }
    }
    saida += peca.texto;
}

}  // namespace

QStringList TraduzParaSqlite(const QString& sql) {
    const Pecas pecas = SeparaPecas(sql);

    std::pair<size_t, size_t> omitidas{0, 0};
    if (const QStringView coluna = ColunaAutoinc(pecas); !coluna.isEmpty())
        omitidas = ChavePrimariaDe(pecas, coluna);

    size_t indiceTabela = 0;
    const std::vector<size_t> divisoes = DivisoesDoAlter(pecas, indiceTabela);
    QString prefixoAlter;
    if (!divisoes.empty()) {
        for (size_t i = 0; i <= indiceTabela; ++i) prefixoAlter += pecas[i].texto;
        prefixoAlter += QLatin1Char(' ');
    }

    QStringList comandos;
    QString atual;
    atual.reserve(sql.size() + 16);
    auto proximaDivisao = divisoes.begin();
    for (size_t i = 0; i < pecas.size(); ++i) {
        if (i >= omitidas.first && i < omitidas.second) continue;
        if (proximaDivisao != divisoes.end() && *proximaDivisao == i) {
            comandos << atual;
            atual = prefixoAlter;
            i = Proxima(pecas, i + 1) - 1;
            ++proximaDivisao;
            continue;
        }
        AcrescentaTraduzida(atual, pecas[i]);
    }
    comandos << atual;
    return comandos;
}
