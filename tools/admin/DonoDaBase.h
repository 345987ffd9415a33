#pragma once

// The options that hand a PostgreSQL database's tables to the record's owner role
// (vesk-admin criar and proprietario), declared once.

#include "Comando.h"

class Conexao;

// --papel-estacao NOME, --papel-gestao NOME and --dono NOME; exigida (--papel-estacao) for a
// command that does nothing else.
QList<Opcao> OpcoesDoDono(bool exigida);
// Raises Erro for --papel-gestao without --papel-estacao, or empty: before anything changes.
void ConfereOpcoesDoDono(const LinhaDeComando& parametros);
// Hands the tables over when --papel-estacao was given (after ConfereOpcoesDoDono), and says so.
void EntregaSePedido(Conexao& conexao, const LinhaDeComando& parametros);
