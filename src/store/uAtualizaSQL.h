#pragma once

// The statements with which the start-up brings older table layouts up to date.

#include "settings/uFormatos.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// Probes: each selects a column that older layouts lack.
inline const QString SondaDiasUteis = QStringLiteral("SELECT SEGUNDA FROM PONTOCONF");
inline const QString SondaTurnoPontos = QStringLiteral("SELECT TURNO FROM PONTOS");
inline const QString SondaTurnoPontoConf = QStringLiteral("SELECT TURNO FROM PONTOCONF");
inline const QString SondaTurnoUsuarios = QStringLiteral("SELECT TURNO FROM USUARIOS");

// Working-day flags of PONTOCONF.
QString SQLAdicionaDiasUteis();
// Flags indexed 0 = Sunday .. 6 = Saturday; every row gets them, and FERIADOS true.
QString SQLMarcaDiasUteis(const std::array<bool, 7>& diasUteis);
// The scheduled totals of an old shift, index 0 = Sunday .. 6 = Saturday; empty for NULL.
using TotaisDoTurno = std::array<std::optional<TDateTime>, 7>;
// A weekday works when its total is not zero (DiaUtilPeloTotal).
std::array<bool, 7> DiasUteisDosTotais(const TotaisDoTurno& totais);
// The flags for the rows whose totals are `totais` (found by them, as the old table has
// no key).
QString SQLMarcaDiasUteisDosTotais(const TotaisDoTurno& totais);

// Shift column of PONTOS.
inline const QString SQLAdicionaTurnoPontos = QStringLiteral("ALTER TABLE PONTOS ADD TURNO SMALLINT");
inline const QString SQLTurnoUmPontos = QStringLiteral("UPDATE PONTOS SET TURNO = 1");

// PONTOCONF rebuilt with TURNO as its auto-incremented key.
inline const QString SQLSelecionaPontoConf = QStringLiteral("SELECT * FROM PONTOCONF");
inline const QString SQLApagaPontoConf = QStringLiteral("DROP TABLE PONTOCONF");
QString SQLCriaPontoConf();  // the current layout
// The 45 columns after TURNO, in layout order.
QStringList ColunasCopiadasPontoConf();
// One old row carried over: the texts of its values as read, in the order of
// ColunasCopiadasPontoConf (empty for NULL; "True", "False" or their translations).
QString SQLInserePontoConf(const QStringList& textos);

// Shift column of USUARIOS: shift 1 for the users of the station's types.
inline const QString SQLAdicionaTurnoUsuarios = QStringLiteral("ALTER TABLE USUARIOS ADD TURNO SMALLINT");
inline const QString SQLTurnoUmUsuarios = QStringLiteral("UPDATE USUARIOS SET TURNO = 1 WHERE TIPO IN(1,2,4)");

inline const QString TextoAtualizacaoConcluida = QStringLiteral("Atualização Concluída!");
