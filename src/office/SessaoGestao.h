#pragma once

// The office on an open database until the user leaves: the first administrator when no
// one has an office password yet, then the sign-in and the main window, again after each
// "Encerrar sessão". Answers the program's exit code.

#include "office/AtrasoDeEntrada.h"

class QString;
class TDatabase;

int ExecutaSessoes(TDatabase& banco, const AtrasoDeEntrada& atraso, const QString& iniciaMes);
