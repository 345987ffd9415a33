#pragma once

// The engine's errors in Portuguese for the common causes, the engine's own text kept
// after the sentence for the IT person: "A base de dados está bloqueada ...: database is
// locked". A cause without a sentence of its own gives the engine's text alone.

#include <QString>

// SQLite: by the (extended) result code.
QString MensagemSqlite(int codigo, const QString& textoDoMotor);
// PostgreSQL: by the SQLSTATE of the error (empty when the server gave none).
QString MensagemPostgres(const QByteArray& sqlstate, const QString& textoDoMotor);

// Sentences of the connection itself, shared by the PostgreSQL back end.
QString MensagemConexaoPerdida(const QString& textoDoMotor);
QString MensagemServidorInacessivel(const QString& textoDoMotor);
