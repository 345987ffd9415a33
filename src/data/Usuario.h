#pragma once

// A row of USUARIOS, as stored.

#include <QString>
#include <optional>

// Users of types 1, 2 and 4 punch at the station; types 0 and 3 do not.
constexpr int TiposQueMarcamPonto[] = {1, 2, 4};
bool TipoMarcaPonto(int tipo);

class TUsuario {
public:
    int Codigo = -1;
    QString Nome;
    QString Login;
    QString SenhaCry;  // kept as stored; never shown, logged or written by the station
    int Ramal = 0;
    int Categoria = 1;  // 0 none, 1 administrator, 2 supervisor, 3 operator, 4 query, 5 master
    int Tipo = 0;       // 0..4
    bool Contato = false;
    int Usuario = 0;
    std::optional<int> Turno;  // NULL when empty

    bool MarcaPonto() const { return TipoMarcaPonto(Tipo); }
};
