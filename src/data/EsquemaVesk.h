#pragma once

// The schema of the four tables of the server system (PONTOS, PONTOCONF, USUARIOS,
// FERIADOS): their creation in the current layout or an older one, as each back end
// declares it, and the layout of an existing database. Other systems write these tables,
// so their layout is found by probing the columns, not by a version.

#include "data/TabelasVesk.h"

#include <QString>
#include <QStringList>

class Conexao;
enum class TipoMotor;

// Which of PONTOS, PONTOCONF, USUARIOS and FERIADOS the database holds.
QStringList TabelasExistentes(Conexao& conexao);
// Whether `SELECT coluna FROM tabela` runs (asking for no row): the probe of a column or a table.
bool TemColuna(Conexao& conexao, const QString& tabela, const QString& coluna);
// The layout of the four tables, found by probing the columns that the older layouts
// lack. The four tables must exist.
LayoutVesk DetectaLayout(Conexao& conexao);

// Creates the four tables and the indexes on PONTOS (COD_USUARIO, DATA) and (DATA,
// COD_USUARIO) in one schema transaction, all or none. Raises Erro when one exists.
void CriaTabelasVesk(Conexao& conexao, const LayoutVesk& layout = LayoutVesk::Atual());

// PONTOCONF of that layout: TURNO, when there, is its auto-incremented key.
QString CriacaoPontoconf(TipoMotor motor, const LayoutVesk& layout);

// A new embedded database for a data folder the user has named: vesk.sqlite in pasta
// (which must exist and hold no database) with the current, empty tables. Raises
// ErroBanco; on an error no file is left behind.
void CriaBaseNova(const QString& pasta);
