#pragma once

// GESTAO_SENHA: the office's passwords (argon2id hashes), one per user code. USUARIOS.SENHACRY
// is the server system's and is never used for it.

#include <QByteArray>
#include <QString>
#include <optional>

class Conexao;

class RepositorioSenhasGestao {
public:
    explicit RepositorioSenhasGestao(Conexao& conexao) : conexao_(conexao) {}

    std::optional<QByteArray> Hash(int codUsuario) const;
    // In place of the one there was; momento in ISO 8601 with the offset.
    void Grava(int codUsuario, const QByteArray& hash, const QString& momento) const;
    bool Vazio() const;

private:
    Conexao& conexao_;
};
