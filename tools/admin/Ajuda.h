#pragma once

// The help of vesk-admin, written from the commands' declarations.

#include "Comando.h"

QString AjudaGeral();                            // every command: its usage line and what it does
QString AjudaDoComando(const Comando& comando);  // its usage, what it does, each argument and option
