#pragma once

// Adding users in bulk: a CSV file read and checked whole, then every user added in one
// transaction, or none.
//
// The file: UTF-8, a header line naming the columns in any order, then one user a line;
// blank lines are skipped. Columns: codigo and nome (required), login, categoria (0..5,
// default 0), tipo (0..4, default 1), ramal (0..32767, default 0), contato (sim/não,
// default não), usuario (default 0), turno (empty: none). Separator ',' or ';'.

#include "data/Usuario.h"

#include <QList>
#include <QString>
#include <QStringList>

class Conexao;

// A user as the tool adds one when nothing else is given: code 0 (none yet), category 0,
// type 1, no shift.
TUsuario UsuarioPadrao();

struct LinhaUsuario {
    int linha = 0;  // line of the file; 0 for a user not read from a file
    TUsuario usuario = UsuarioPadrao();
};

// The columns of the CSV file, which are also the options of "usuario adicionar".
const QStringList& CamposUsuario();
// Sets the field named campo from its text; an empty text keeps the default. Raises
// Erro for a value that is not valid. Names and logins are kept as typed: the checks of
// LeUsuariosCsv and AdicionaUsuarios refuse what DefeitoDoTexto finds.
void PreencheCampoUsuario(TUsuario& usuario, const QString& campo, const QString& texto);

// Raises Erro listing every bad line ("linha 4: ...").
QList<LinhaUsuario> LeUsuariosCsv(const QString& caminho);

// Checks the users against each other and against the tables (code or login already
// taken, a name the station would confuse with another's, shift that does not exist) and
// adds them all in one transaction. Raises Erro listing every problem, and then adds
// none. Answers the warnings about codes the station's code field cannot take.
QStringList AdicionaUsuarios(Conexao& conexao, const QList<LinhaUsuario>& linhas);

// The name, type and shift of an existing user, under the same checks (its own row set
// aside). Raises Erro listing every problem, and then changes nothing.
void AlteraUsuario(Conexao& conexao, const TUsuario& usuario);
