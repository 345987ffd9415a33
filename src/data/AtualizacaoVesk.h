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

// Called once at the end of an upgrade that the user is told of, also when an error is
// leaving it: the window shows TextoAtualizacaoConcluida.
using AvisoDeConclusao = std::function<void()>;

// The working-day flags of PONTOCONF (taken from each old shift's totals), TURNO of PONTOS
// (1 for every row) and PONTOCONF rebuilt with TURNO as its auto-incremented key (the old
// rows carried over in order: 1, 2, 3 ...). The flags and the rebuild are told of.
void AtualizaBaseDados(Conexao& conexao, const AvisoDeConclusao& aoConcluir = {}, const ObservadorComandos& observador = {});
// TURNO of USUARIOS, 1 for the users of the station's types (1, 2 and 4); told of when it ran.
void AtualizaUsuarios(Conexao& conexao, const AvisoDeConclusao& aoConcluir = {}, const ObservadorComandos& observador = {});

inline const QString TextoAtualizacaoConcluida = QStringLiteral("Atualização Concluída!");
