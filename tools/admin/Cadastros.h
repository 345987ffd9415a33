#pragma once

// Adding and removing users, shifts and holidays in the tables of the server system of the
// data folder of a connection, through their repositories. Tests build their databases with these too.

#include "data/TabelasVesk.h"
#include "data/DiaDoTurno.h"
#include "data/Usuario.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class Conexao;

// Runs corpo as one all-or-nothing transaction, serialised against other copies of the tool.
void TransacaoCadastro(Conexao& conexao, const std::function<void()>& corpo);

// One row each, in the layout the tables have.
void AdicionaUsuario(Conexao& conexao, const TUsuario& usuario);
void AdicionaFeriado(Conexao& conexao, const QDate& data, const QString& descricao = {});
// A shift given by its parts, for code that cannot see TPontoConf: the station's shift
// loader (src/attendance) still has a class of that name. Answers the number the table
// gave it. AdicionaTurno of CadastroTurno.h takes the whole schedule.
int AdicionaTurno(Conexao& conexao, const std::array<DiaDoTurno, 7>& dias, std::optional<qint64> toleraAcima,
                  std::optional<qint64> toleraAbaixo, std::optional<bool> feriados);
int AdicionaTurnoComercial(Conexao& conexao, qint64 toleraAcima = 0, qint64 toleraAbaixo = 0);  // TPontoConf::Comercial

// Raise Erro when there is nothing to remove. A user who has punches is removed only
// together with them (comPontos); a shift still given to users is not removed.
void RemoveUsuario(Conexao& conexao, int codigo, bool comPontos);
void RemoveTurno(Conexao& conexao, int numero, const LayoutVesk& layout);
void RemoveFeriado(Conexao& conexao, const QDate& data);
