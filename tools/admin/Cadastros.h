#pragma once

// Adding and removing users, shifts and holidays in the tables of the server system of the
// open data folder, through their repositories. Tests build their databases with these too.

#include "LayoutVesk.h"
#include "data/DiaDoTurno.h"
#include "data/Usuario.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class Conexao;

// The open data folder's connection (DataBaseVESK's).
Conexao& BaseVesk();
// Runs corpo as one all-or-nothing transaction, serialised against other copies of the tool.
void TransacaoCadastro(const std::function<void()>& corpo);
int ContaLinhas(const QString& tabela);  // one of TabelasVesk()

// One row each, in the layout the tables have.
void AdicionaUsuario(const TUsuario& usuario);
void AdicionaFeriado(const QDate& data, const QString& descricao = {});
// A shift given by its parts, for code that cannot see TPontoConf: the station's shift
// loader (src/attendance) still has a class of that name. Answers the number the table
// gave it. AdicionaTurno of CadastroTurno.h takes the whole schedule.
int AdicionaTurno(const std::array<DiaDoTurno, 7>& dias, std::optional<qint64> toleraAcima,
                  std::optional<qint64> toleraAbaixo, std::optional<bool> feriados);
int AdicionaTurnoComercial(qint64 toleraAcima = 0, qint64 toleraAbaixo = 0);  // TPontoConf::Comercial

// Raise Erro when there is nothing to remove. A user who has punches is removed only
// together with them (comPontos); a shift still given to users is not removed.
void RemoveUsuario(int codigo, bool comPontos);
void RemoveTurno(int numero, const LayoutVesk& layout);
void RemoveFeriado(const QDate& data);
