#pragma once

// The user directory, read from USUARIOS once at start-up, and the current user.

#include <QString>
#include <memory>
#include <vector>

class TUsuario {
public:
    int Codigo = -1;
    QString Nome;
    QString Login;
    QString SenhaCry;  // loaded as stored; never shown, logged or written
    qint16 Ramal = 0;
    int Categoria = 1;  // 0..5
    int Tipo = 0;       // 0..4; 1, 2 and 4 include the station
    bool Contato = false;
    int Usuario = 0;
    int Turno = 0;
};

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
// Whether users of this type are offered in the station's name list (types 1, 2 and 4).
bool OferecidoNaListaDeNomes(int tipo);

// Held by the station's state (attendance/EstadoEstacao).
extern std::unique_ptr<TListaUsuarios>& ListaUsuarios;  // null until the first load
extern TUsuario*& UsuarioAtual;                          // refers into ListaUsuarios

void CarregaUsuarios();  // raises "Erro ao carregar tabela usuarios.\r\nErro: ..."
