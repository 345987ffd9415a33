#pragma once

// The worker's receipt of a punch (comprovante), one page each, as a PDF written without
// any drawing library: the program's own small writer with the standard Helvetica font.

#include "attendance/DiarioPonto.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct Comprovante {
    RegistroDiario marcacao;  // a type 7 row of the journal
    QString nomeTrabalhador;
};

// The lines of one receipt, in order, as printed.
QStringList LinhasComprovante(const Comprovante& c, const Empregador& empregador);

// A PDF with one page per receipt; a PDF with a single page saying there is none when the
// list is empty.
QByteArray PdfComprovantes(const QList<Comprovante>& comprovantes, const Empregador& empregador);

// The receipts of one employee's punches of the last horas hours, read from the journal.
QList<Comprovante> ComprovantesRecentes(int codUsuario, const QString& nomeTrabalhador, int horas);
