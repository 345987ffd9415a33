#pragma once

// The column names of the last results, kept as QString: a station runs the same few
// statements again and again, and their names are then taken without a new conversion.

#include <QByteArray>
#include <QString>
#include <vector>

class NomesDeColunas {
public:
    // The name of column `coluna` given by the library as `nome`; converte(nome) makes the
    // QString when the name differs from the one kept for that column.
    template <class Converte>
    const QString& Nome(int coluna, const char* nome, Converte converte) {
        const auto indice = static_cast<size_t>(coluna);
        if (indice >= nomes_.size()) nomes_.resize(indice + 1);
        Par& par = nomes_[indice];
        if (par.original != nome) {
            par.original = nome;
            par.nome = converte(nome);
        }
        return par.nome;
    }

private:
    struct Par {
        QByteArray original;
        QString nome;
    };
    std::vector<Par> nomes_;
};
