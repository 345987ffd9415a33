#pragma once

// servidor.conf: the libpq connection string of the PostgreSQL server that serves a data
// folder. It never holds a password: those come from ~/.pgpass, PGPASSFILE or a service file.

#include <QByteArray>
#include <QString>

// The connection string of the folder's servidor.conf, checked. Raises ErroBanco when it
// cannot be read, is empty, is not a valid connection string or holds a password.
QByteArray LeConexaoDoServidor(const QString& pasta);

// Raises ErroBanco when libpq cannot read the string or it holds a password (password or
// sslpassword).
void VerificaConexaoDoServidor(const QByteArray& conexao);

// A server reached over TCP (a host that is not a Unix socket directory, or a hostaddr)
// must prove who it is: sslmode=verify-full, unless the string sets a mode of its own. A
// weaker mode it sets is named in the warning the user is shown.
struct SegurancaDoServidor {
    QByteArray sslmode;  // to add to the connection; empty: the string's own
    QString aviso;
};
SegurancaDoServidor SegurancaDaConexao(const QByteArray& conexao);

// A string that names several servers (a primary and its standbys) is served by the one that
// accepts writes now, so that a station follows a promoted standby by itself: answers
// "read-write" to add as target_session_attrs, or empty when the string names one server or
// sets its own choice.
QByteArray SessaoDaConexao(const QByteArray& conexao);

// The connection string as it may be shown: its options without password and sslpassword.
QString ConexaoParaMostrar(const QByteArray& conexao);
