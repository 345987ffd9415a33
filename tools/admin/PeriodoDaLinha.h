#pragma once

// The period of an export: --de DD/MM/AAAA and --ate DD/MM/AAAA, both required.

#include "Comando.h"

#include <QDate>
#include <QPair>

class LinhaDeComando;

QList<Opcao> OpcoesPeriodo();
// The first and last days; raises Erro for a bad date or --ate before --de.
QPair<QDate, QDate> PeriodoDaLinha(const LinhaDeComando& parametros);
