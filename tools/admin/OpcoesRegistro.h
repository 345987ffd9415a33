#pragma once

// What the commands of the legal punch record read alike: the data folder with its
// journal, a date, the user's code, who makes a change.

#include "Comando.h"

#include <QDate>

class TDatabase;
class LinhaDeComando;

// Opens banco on the folder of the first argument, its journal made when missing.
void AbreRegistro(TDatabase& banco, const LinhaDeComando& parametros);
// DD/MM/AAAA; raises Erro for any other text.
QDate DataDaOpcao(const LinhaDeComando& parametros, const QString& opcao);
int CodigoDoUsuario(const LinhaDeComando& parametros);  // the value of --codigo

Opcao OpcaoCodigo(const QString& descricao);  // "--codigo N", required
Opcao OpcaoResponsavel();                      // "--responsavel CPF": who makes a change to the employees
