#pragma once

// Users the station cannot tell apart. A name picked in the station's list finds the first
// user whose name matches it after upper-casing, so two users with such names, one of them
// offered in the list, get each other's punches. And the code field takes two digits: a
// user with a longer code is chosen by name only.

#include "data/Usuario.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// Users seen so far, by the form in which the station compares their names.
class NomesNaEstacao {
public:
    struct Dono {
        TUsuario usuario;
        int linha = 0;  // of the file; 0 for a user already in USUARIOS
    };
    // The user already here whom the station would confuse with u, or nullptr.
    const Dono* Confundido(const TUsuario& u) const;
    void Adiciona(const TUsuario& u, int linha = 0);

private:
    QHash<QString, QList<Dono>> porNome_;
};

// Why the station reaches the user only by name, or not at all, when the code is above
// 99; empty otherwise.
QString AvisoDeCodigo(const TUsuario& u);

// For a listing: one line a user whose name the station cannot tell from an earlier
// one's, then one a user the code field cannot take.
QStringList AvisosDosUsuarios(const std::vector<TUsuario>& usuarios);
