#include "store/LexicoSql.h"

namespace {

bool InicioDePalavra(QChar c) { return c.isLetter() || c == u'_'; }
bool DentroDePalavra(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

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
        if (sql[j].isSpace()) {
            ++j;
        } else if (sql.mid(j).startsWith(u"--")) {
            while (j < sql.size() && sql[j] != u'\n') ++j;
        } else if (sql.mid(j).startsWith(u"/*")) {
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
        } else if (InicioDePalavra(c) || c.isDigit()) {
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
    return peca.tipo == TipoPeca::Palavra && peca.texto.compare(palavra, Qt::CaseInsensitive) == 0;
}
