#pragma once

// The number of rows of one of the four tables of the server system.

#include <QString>

class Conexao;

// tabela: one of TabelasVesk(); raises Erro for any other name.
int ContaLinhas(Conexao& conexao, const QString& tabela);
