#pragma once

// The start-up's upgrade of older layouts of the four tables of the server system. Each
// step probes its column and, when the probe fails, runs probe and change again as one
// schema transaction serialised among stations: a station that waited for another finds
// the step done, and a failure leaves the table as it was.

#include <QString>
#include <functional>

class Conexao;

// Test seam: called with the text of every statement the upgrade sent to the engine,
// right after it ran or failed.
using ObservadorComandos = std::function<void(const QString& sql)>;

// The working-day flags of PONTOCONF (taken from each old shift's totals), TURNO of PONTOS
// (1 for every row) and PONTOCONF rebuilt with TURNO as its auto-incremented key (the old
// rows carried over in order: 1, 2, 3 ...). Shows "Atualização Concluída!" once at the
// end when the flags or the rebuild ran, also when an error is leaving.
void AtualizaBaseDados(Conexao& conexao, const ObservadorComandos& observador = {});
// TURNO of USUARIOS, 1 for the users of the station's types (1, 2 and 4); the box when it ran.
void AtualizaUsuarios(Conexao& conexao, const ObservadorComandos& observador = {});

inline const QString TextoAtualizacaoConcluida = QStringLiteral("Atualização Concluída!");
