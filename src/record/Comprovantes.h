#pragma once

// The worker's receipt of a punch (comprovante): what it says, and the receipts of the
// last hours read from the journal.

#include "record/Empregador.h"
#include "record/RegistroDiario.h"

#include <QList>
#include <QStringList>

class Conexao;

struct Comprovante {
    RegistroDiario marcacao;  // a type 7 row of the journal
    QString nomeTrabalhador;
};

constexpr char TituloComprovante[] = "Comprovante de Registro de Ponto do Trabalhador";

// The lines of one receipt, in order, as printed.
QStringList LinhasComprovante(const Comprovante& c, const Empregador& empregador);

// The receipts of one employee's punches of the last horas hours, read from the journal.
QList<Comprovante> ComprovantesRecentes(Conexao& conexao, int codUsuario, const QString& nomeTrabalhador, int horas);
