#pragma once

// The options that hand a PostgreSQL database's tables to the record's owner role
// (vesk-admin criar and proprietario), declared once.

#include "Comando.h"

class Conexao;

// --papel-estacao NOME and --dono NOME; exigida for a command that does nothing else.
QList<Opcao> OpcoesDoDono(bool exigida);
// Hands the tables over when --papel-estacao was given, and says so.
void EntregaSePedido(Conexao& conexao, const LinhaDeComando& parametros);
