#pragma once

// How vesk-admin shows layouts, users, shifts and holidays.

#include "Cadastros.h"
#include "LayoutVesk.h"

#include <QStringList>

QString DescreveLayout(const LayoutVesk& layout);  // "atual" or what the older layout lacks
QString NomeTipo(int tipo);
QString NomeCategoria(int categoria);

QStringList LinhasUsuarios(const QList<UsuarioNovo>& usuarios);  // a header line, then one a user
QString DescreveTurno(const TurnoCadastrado& turno);             // one line
QStringList LinhasFeriados(const QList<Feriado>& feriados);     // one a holiday
