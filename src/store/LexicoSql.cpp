#include "store/LexicoSql.h"

namespace {

// ASCII first: statements are ASCII but for the rare accented name.
bool InicioDePalavra(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80) return ((u | 0x20) >= 'a' && (u | 0x20) <= 'z') || u == '_';
    return c.isLetter();
}

bool DentroDePalavra(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80) return ((u | 0x20) >= 'a' && (u | 0x20) <= 'z') || (u >= '0' && u <= '9') || u == '_' || u == '$';
    return c.isLetterOrNumber();
}

bool Digito(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

bool Espaco(QChar c) {
    const char16_t u = c.unicode();
    return u == ' ' || u == '\n' || u == '\r' || u == '\t' || (u >= 0x80 && c.isSpace()) || u == '\f' || u == '\v';
}

bool Em(QStringView sql, qsizetype i, char16_t a, char16_t b) {
    return i + 1 < sql.size() && sql[i].unicode() == a && sql[i + 1].unicode() == b;
}

// End of a quoted piece that starts at i; a doubled quote stays inside it.
qsizetype FimDeAspas(QStringView sql, qsizetype i, QChar aspa) {
    qsizetype j = i + 1;
    while (j < sql.size()) {
        if (sql[j] == aspa) {
            if (j + 1 < sql.size() && sql[j + 1] == aspa) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    return sql.size();
}

qsizetype FimDeBranco(QStringView sql, qsizetype i) {
    qsizetype j = i;
    while (j < sql.size()) {
        if (Espaco(sql[j])) {
            ++j;
        } else if (Em(sql, j, u'-', u'-')) {
            while (j < sql.size() && sql[j] != u'\n') ++j;
        } else if (Em(sql, j, u'/', u'*')) {
            const qsizetype fim = sql.indexOf(u"*/", j + 2);
            j = fim < 0 ? sql.size() : fim + 2;
        } else {
            break;
        }
    }
    return j;
}

}  // namespace

std::vector<PecaSql> SeparaPecas(QStringView sql) {
    std::vector<PecaSql> pecas;
    pecas.reserve(static_cast<size_t>(sql.size() / 3 + 4));
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        TipoPeca tipo;
        qsizetype fim;
        if (c == u'\'') {
            tipo = TipoPeca::Texto;
            fim = FimDeAspas(sql, i, c);
        } else if (c == u'"') {
            tipo = TipoPeca::Nome;
            fim = FimDeAspas(sql, i, c);
        } else if ((fim = FimDeBranco(sql, i)) > i) {
            tipo = TipoPeca::Branco;
        } else if (InicioDePalavra(c) || Digito(c)) {
            tipo = TipoPeca::Palavra;
            fim = i + 1;
            while (fim < sql.size() && DentroDePalavra(sql[fim])) ++fim;
        } else {
            tipo = TipoPeca::Simbolo;
            fim = i + 1;
        }
        pecas.push_back({tipo, sql.mid(i, fim - i)});
        i = fim;
    }
    return pecas;
}

bool PalavraIgual(const PecaSql& peca, QLatin1StringView palavra) {
    return peca.tipo == TipoPeca::Palavra && peca.texto.size() == palavra.size() &&
           peca.texto.compare(palavra, Qt::CaseInsensitive) == 0;
}
