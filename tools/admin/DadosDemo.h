#pragma once

// The demo data set: a dozen users of every type, three shifts, the national holidays
// and two months of punches up to yesterday, so that a new station has data at once.

#include "record/RegistroDiario.h"

#include <QDate>
#include <QList>

class TDatabase;

struct ResumoDemo {
    int usuarios = 0;
    int turnos = 0;
    int feriados = 0;
    int pontos = 0;
    QDate inicio;  // first and last day of the punches
    QDate fim;
    QList<RegistroDiario> registro;  // the journal rows written (the current layout's), to be anchored
};

// Fills the four tables of the open database, of any layout, in one transaction. The
// punches end yesterday by the station's clock. Raises Erro when a table is not empty.
ResumoDemo PreencheDemo(TDatabase& banco);
