#pragma once

// Splits a statement into the pieces the dialect translations look at: words, quoted
// text, quoted names, blanks (with comments) and single symbols. Joining the pieces
// gives back the statement character for character.

#include <QLatin1StringView>
#include <QStringView>
#include <vector>

enum class TipoPeca { Palavra, Texto, Nome, Branco, Simbolo };

struct PecaSql {
    TipoPeca tipo;
    QStringView texto;
};

std::vector<PecaSql> SeparaPecas(QStringView sql);

bool PalavraIgual(const PecaSql& peca, QLatin1StringView palavra);  // a word, any case
