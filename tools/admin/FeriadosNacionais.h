#pragma once

// The national holidays of Brazil: the fixed dates and those that follow Easter.

#include "data/Feriado.h"

#include <vector>

QDate DomingoDePascoa(int ano);  // Gregorian calendar
std::vector<Feriado> FeriadosNacionais(int ano);  // in date order
