#pragma once

// GESTAO_ALTERACOES: every change the office makes (and the passwords vesk-admin sets),
// with who made it. Only appended to.

#include <QList>
#include <QString>
#include <optional>

class Conexao;

struct AlteracaoGestao {
    QString momento;                 // ISO 8601 with the offset
    std::optional<int> responsavel;  // the signed-in user's code; none for vesk-admin
    QString tabela;
    QString chave;
    QString descricao;
};

class RepositorioAlteracoesGestao {
public:
    explicit RepositorioAlteracoesGestao(Conexao& conexao) : conexao_(conexao) {}

    void Acrescenta(const AlteracaoGestao& alteracao) const;
    QList<AlteracaoGestao> LeTodas() const;  // in the order they were made

private:
    Conexao& conexao_;
};
