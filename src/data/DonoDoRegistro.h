#pragma once

// Who owns the tables of a shared PostgreSQL database. Whoever owns the journal
// (DIARIO_PONTO) could switch its guards off, grant itself the right to change rows and
// compute the chain again: so the tables belong to a role that cannot log in, and the
// roles the stations and the office log in as get only what each uses. On the journal and
// the other append-only tables that is reading and appending; the journal's trigger, run
// with its owner's rights, numbers and chains each new row. Without a role of its own the
// office logs in with the stations' role, which then keeps the office's rights too.

#include <QString>
#include <QStringList>

class Conexao;

inline const QString DonoPadraoDoRegistro = QStringLiteral("vesk_dono");

// The rights of each role, table by table ("": none; the tables not named here: SELECT).
struct DireitosDosPapeis {
    const char* tabela;
    const char* estacao;
    const char* gestao;
};
extern const DireitosDosPapeis DireitosDasTabelas[];
extern const int QuantasTabelasComDireitos;

// Makes the role dono (NOLOGIN) when missing, brings the station's own tables up to date
// and hands every table, sequence and function of the database's schema to dono, together
// with the database and its schema when the stations' role held them; takes away every
// right of estacao, gestao and PUBLIC on them and grants each role its column of
// DireitosDasTabelas; with gestao empty, estacao gets both columns. Run again it changes
// nothing more. One transaction, by a superuser (or a role that may create roles and is a
// member of dono). Raises Erro, in the words the user will read, for a role that does not
// exist, is a superuser, is the one connected or may act as dono (or, for estacao, as
// gestao), and for a dono that can log in.
void EntregaAoDono(Conexao& conexao, const QString& dono, const QString& estacao, const QString& gestao = {});

// A line for vesk-admin verificar on who owns the journal: a role without login, or one
// whose connections may change the record unseen. Empty on SQLite and without a journal.
QString SituacaoDoDono(Conexao& conexao);
