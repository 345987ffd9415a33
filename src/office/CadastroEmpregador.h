#pragma once

// The employer of the legal record as the office's form fills it, saved through the code
// vesk-admin's empregador command uses, so that the change is journalled alike; the
// signed-in user is the responsible person when an employee with a CPF, and the change
// goes to the change log too.

#include <QString>

class Conexao;

struct FichaEmpregador {
    int tipoDocumento = 1;  // 1 CNPJ, 2 CPF
    QString documento;      // as typed
    QString nome;
    QString local;
    QString cnoCaepf;
    QString registroPrograma;
};

FichaEmpregador LeFichaEmpregador(Conexao& conexao);  // empty when there is no employer yet

// Raises Erro in the words the box shows (a bad document, a missing name, a CNO/CAEPF or
// registration number that is not digits) and then writes nothing. The journal row is
// anchored once committed; answers the warning to give when its anchor could not be
// written, or nothing.
QStringList GravaEmpregador(Conexao& conexao, const FichaEmpregador& ficha, int responsavel);
