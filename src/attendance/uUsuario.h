#pragma once

// The user directory, read from USUARIOS once at start-up, and the current user.

#include "data/Usuario.h"

struct Escala;
class TDatabase;

#include <QString>
#include <memory>
#include <vector>

// Owns its users.
class TListaUsuarios {
public:
    TUsuario* Adiciona(std::unique_ptr<TUsuario> usuario);  // the user added; null is not added
    TUsuario* LocalizaCodigo(int codigo) const;
    TUsuario* LocalizaNome(const QString& nome) const;  // both upper-cased: josé finds JOSÉ
    TUsuario* Item(int indice) const;                    // raises Erro outside 0..Count()-1
    int Count() const { return static_cast<int>(itens_.size()); }

private:
    std::vector<std::unique_ptr<TUsuario>> itens_;
};

// A name as LocalizaNome compares it: upper-cased by the station's locale, untrimmed.
QString NomeComparado(const QString& nome);

// The directory the station loaded and the user chosen at the window.
struct UsuariosEstacao {
    std::unique_ptr<TListaUsuarios> lista;  // null until the first load
    TUsuario* atual = nullptr;              // refers into lista
};

// Every row of USUARIOS in table order, as the station reads it: category 0..5, type 1..4
// (else 0), the extension in 16 bits, and a shift that has a schedule in escala (else 0),
// so that Turno always holds a value. Raises "Erro ao carregar tabela usuarios.\r\nErro: ...".
void CarregaUsuarios(TDatabase& banco, const Escala& escala, UsuariosEstacao& usuarios);
