#pragma once

// GESTAO_DESLIGAMENTOS: the date on which a user left the employer, set by the office. The
// user's punches and USUARIOS row stay.

#include <QDate>
#include <QHash>

class Conexao;

class RepositorioDesligamentos {
public:
    explicit RepositorioDesligamentos(Conexao& conexao) : conexao_(conexao) {}

    QHash<int, QDate> LeTodos() const;  // by user code; none before the office's tables exist
    void Grava(int codUsuario, const QDate& data) const;  // in place of the one there was

private:
    Conexao& conexao_;
};
