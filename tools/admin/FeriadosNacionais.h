#pragma once

// The national holidays of Brazil: the fixed dates and those that follow Easter.

#include "settings/uFormatos.h"

#include <QList>
#include <QString>

struct Feriado {
    TDateTime data = 0;
    QString descricao;
};

TDateTime DomingoDePascoa(int ano);  // Gregorian calendar
QList<Feriado> FeriadosNacionais(int ano);  // in date order
