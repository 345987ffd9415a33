#pragma once

// The schema of the station's own tables: the journal DIARIO_PONTO (append-only: its
// index and the guards that refuse to change or delete a row), EMPREGADOR and EMPREGADOS.
// Versioned in the station's table VESK_ESQUEMA (one row, the version): each migration
// takes the tables from one version to the next.
//
//   1  the three tables, the journal's index and guards (a database of the releases before
//      the version table has them and no version row: it is taken as version 1 as it is)
//   2  the guards' refusal text written right (earlier ones hold it double-encoded)
//   3  the journal takes only the NSR after its last; DIARIO_REINICIO, where a new
//      journal made after the old one was lost records when, why and by whom
//   4  on PostgreSQL the journal's trigger numbers and chains each new row itself (the
//      station's NSR and hash do not count there), so that whoever owns the journal, not
//      the stations, decides them
//   5  the office's tables: GESTAO_SENHA (its passwords), GESTAO_ALTERACOES (who changed
//      what) and GESTAO_DESLIGAMENTOS (the dismissal date of a user)
//   6  TRATAMENTOS, the treatments of the punches: appended only, guarded as the journal
//   7  DIARIO_RELOGIO, each time a station found its clock beyond the limit from the
//      server's: appended only, guarded as the journal
//   8  the journal's own chain: HASH_DIARIO over every column of every row and the previous
//      row's (record/CadeiaDoDiario), written on PostgreSQL by the journal's trigger, on
//      SQLite by the station; the rows older than it have none

#include <QList>
#include <QString>

class Conexao;

constexpr int VersaoEsquemaEstacao = 8;

inline const QString TextoDiarioImutavel = QStringLiteral("O registro de ponto não pode ser alterado nem apagado.");
inline const QString TextoTratamentosImutaveis = QStringLiteral(
    "Um tratamento de ponto não pode ser alterado nem apagado: desfaça-o com um cancelamento.");
inline const QString TextoRelogioImutavel =
    QStringLiteral("O registro do relógio das estações não pode ser alterado nem apagado.");
inline const QString TextoNsrForaDeOrdem = QStringLiteral("O registro de ponto só aceita o NSR seguinte ao último.");
inline const QString TextoDiarioAusente = QStringLiteral(
    "O registro de ponto (tabela DIARIO_PONTO) foi apagado desta base de dados: o registro está quebrado e nenhuma "
    "marcação será gravada. Avise o administrador: só ele pode iniciar um novo registro (vesk-admin diario-novo), "
    "informando o motivo.");

// Brings the station's tables up to VersaoEsquemaEstacao: the missing migrations run in
// one schema transaction serialised among stations (inside a running transaction, as a
// savepoint of it). Remembered per connection generation, so that later calls on the same
// connection cost nothing; a new connection (a replaced SQLite file, a reconnection) is
// checked again. An up-to-date database is only read. Raises ErroBanco, and Erro with
// TextoDiarioAusente for a database whose journal went missing.
void GaranteEsquemaEstacao(Conexao& conexao);

// A new journal started by an administrator after the old one was lost.
struct ReinicioDiario {
    QString momento;  // ISO 8601 with the offset
    QString motivo;
    QString responsavel;
    QString estacao;
};
// Makes the journal anew, empty, with its guards, and records why, in one transaction.
// Raises when the journal exists or the station's tables are not at the current version.
void RecriaDiario(Conexao& conexao, const ReinicioDiario& reinicio);
// Every new start of the journal, oldest first.
QList<ReinicioDiario> ReiniciosDoDiario(Conexao& conexao);

// The version the database holds: 0 when it has no version row.
int VersaoDoEsquemaEstacao(Conexao& conexao);
