#pragma once

// The holidays of FERIADOS as the office shows and changes them, through the code
// vesk-admin uses (its national holidays, its serialised transaction); each change is
// written to the change log with the signed-in user. Raise Erro in the words the box
// shows, and then change nothing.

#include "data/Feriado.h"

#include <vector>

class Conexao;

std::vector<Feriado> FeriadosDoAno(Conexao& conexao, int ano);  // by date

// The national holidays of the year whose dates have no holiday yet; answers how many.
int AdicionaFeriadosNacionais(Conexao& conexao, int ano, int responsavel);
// Refused for an empty or too long description, or a date that has a holiday already.
void AdicionaFeriadoLocal(Conexao& conexao, const Feriado& feriado, int responsavel);
void RemoveFeriadoDaData(Conexao& conexao, const QDate& data, int responsavel);
