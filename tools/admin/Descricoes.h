#pragma once

// How vesk-admin shows layouts, users, shifts and holidays.

#include "data/TabelasVesk.h"
#include "data/Feriado.h"
#include "data/PontoConf.h"
#include "data/Usuario.h"

#include <QStringList>
#include <vector>

QString DescreveLayout(const LayoutVesk& layout);  // "atual" or what the older layout lacks
QString NomeTipo(int tipo);
QString NomeCategoria(int categoria);

QString DataCurta(const QDate& data);  // DD/MM/AAAA

QStringList LinhasUsuarios(const std::vector<TUsuario>& usuarios);  // a header line, then one a user
QString DescreveTurno(const TPontoConf& turno);                      // one line
QStringList LinhasFeriados(const std::vector<Feriado>& feriados);   // one a holiday
