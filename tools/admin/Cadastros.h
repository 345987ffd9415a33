#pragma once

// Reading back and removing what the tables of the server system hold.

#include "FeriadosNacionais.h"
#include "LayoutVesk.h"

#include <QList>

struct TurnoCadastrado {
    int numero = 0;  // TURNO; on a PONTOCONF without it, the position from 1
    TurnoNovo turno;
};

QList<UsuarioNovo> LeUsuarios(const LayoutVesk& layout);  // by CODIGO
QList<TurnoCadastrado> LeTurnos(const LayoutVesk& layout);  // by number
QList<Feriado> LeFeriados();  // by date
int ContaLinhas(const QString& tabela);
bool ExisteUsuario(int codigo);

// Raise Erro when there is nothing to remove. A user who has punches is removed only
// together with them (comPontos); a shift still given to users is not removed.
void RemoveUsuario(int codigo, bool comPontos);
void RemoveTurno(int numero, const LayoutVesk& layout);
void RemoveFeriado(TDateTime data);
