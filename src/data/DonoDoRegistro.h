#pragma once

// Who owns the tables of a shared PostgreSQL database. Whoever owns the journal
// (DIARIO_PONTO) could switch its guards off, grant itself the right to change rows and
// compute the chain again: so the tables belong to a role that cannot log in, and the
// role the stations, the office and vesk-admin log in as gets only what they use. On the
// journal and the other append-only tables that is reading and appending; the journal's
// trigger, run with its owner's rights, numbers and chains each new row.

#include <QString>
#include <QStringList>

class Conexao;

inline const QString DonoPadraoDoRegistro = QStringLiteral("vesk_dono");

// The rights of the stations' role, table by table (the tables not named here: SELECT).
struct DireitosDaEstacao {
    const char* tabela;
    const char* direitos;
};
extern const DireitosDaEstacao DireitosDasTabelas[];
extern const int QuantasTabelasComDireitos;

// Makes the role dono (NOLOGIN) when missing, brings the station's own tables up to date
// and hands every table, sequence and function of the database's schema to dono, together
// with the database and its schema when the stations' role held them; takes away every
// right of estacao and of PUBLIC on them and grants estacao DireitosDasTabelas. Run again
// it changes nothing more. One transaction, by a superuser (or a role that may create
// roles and is a member of dono). Raises Erro, in the words the user will read, for a role
// that does not exist, is a superuser, is the one connected or may act as dono, and for a
// dono that can log in.
void EntregaAoDono(Conexao& conexao, const QString& dono, const QString& estacao);

// A line for vesk-admin verificar on who owns the journal: a role without login, or one
// whose connections may change the record unseen. Empty on SQLite and without a journal.
QString SituacaoDoDono(Conexao& conexao);
