#pragma once

// Who may use the office program: users of category administrator (1) or master (5) of
// USUARIOS, each with a password of the office's own (GESTAO_SENHA). Every password set is
// written to the change log (GESTAO_ALTERACOES). Each call brings the station's tables up
// to date first.

#include <QString>
#include <optional>

class Conexao;
class SenhaDigitada;

bool CategoriaEntraNaGestao(int categoria);

// No office password yet: the first start asks for the first administrator.
bool GestaoSemSenhas(Conexao& conexao);

enum class ResultadoEntrada { Aceita, UsuarioDesconhecido, SemPermissao, SemSenha, SenhaErrada };
ResultadoEntrada ConfereEntrada(Conexao& conexao, int codigo, const SenhaDigitada& senha);
// What the sign-in window says; empty for Aceita. A wrong password and an unknown user
// read the same, so that codes cannot be probed.
QString TextoDaEntrada(ResultadoEntrada resultado);

// Sets the password of an existing user of category 1 or 5; responsavel is who signed in
// (none from vesk-admin). Raises Erro for another user, or an empty password.
void DefineSenhaGestao(Conexao& conexao, int codigo, const SenhaDigitada& senha, std::optional<int> responsavel);

// The first administrator, on a database without office passwords: the user of that
// code, made with category 1 when USUARIOS lacks it (then nome is needed), and its password;
// in one transaction. Raises Erro when a password already exists, for an existing user who
// is not an administrator or master, a missing name, or an empty password.
void CriaPrimeiroAdministrador(Conexao& conexao, int codigo, const QString& nome, const SenhaDigitada& senha);

// The moment written to the office's tables: the current clock, ISO 8601 with the offset.
QString MomentoDaGestao();
