#pragma once

// The database of a data folder.
//
// A data folder is served by one of two back ends:
//  - the embedded default: the SQLite file "vesk.sqlite" inside the folder;
//  - a shared PostgreSQL server, when the folder holds "servidor.conf" (one libpq
//    connection string, no password in it).

#include <QString>
#include <functional>
#include <memory>
#include <utility>

class Conexao;

enum class TipoMotor { SQLite, PostgreSQL };

// The database of one data folder: a connection to its back end, made when first used.
class TDatabase {
public:
    explicit TDatabase(const QString& pasta = QString());
    ~TDatabase();
    TDatabase(const TDatabase&) = delete;
    TDatabase& operator=(const TDatabase&) = delete;

    // The data folder; naming another one closes the open connection.
    void DefinePasta(const QString& pasta);
    const QString& PastaDados() const { return pasta_; }

    // Called with what the user should be told of each connection made (Conexao::Aviso).
    using Aviso = std::function<void(const QString&)>;
    void AoAvisar(Aviso aviso) { aviso_ = std::move(aviso); }

    bool Connected() const;
    // Connects to the folder's back end: raises ErroBanco when no folder was named, the
    // folder holds no database, or the back end refuses the connection.
    void Open();
    void Close();

    TipoMotor Motor() const;  // of the open connection
    QString Pasta() const;    // data folder of the open connection

    // Runs corpo as one transaction in which no other station can read-then-write the
    // same key at the same time (SQLite: BEGIN IMMEDIATE; PostgreSQL: a transaction-level
    // advisory lock on chave). Commits when corpo returns, rolls back and rethrows when it
    // raises. Connects first when needed.
    void TransacaoSerializada(qint64 chave, const std::function<void()>& corpo);
    // All-or-nothing block for schema changes, serialised against every other station
    // doing the same. A statement that fails inside it (a probe) does not spoil the
    // block: the error reaches the caller and the block goes on.
    void TransacaoEsquema(const std::function<void()>& corpo);

    Conexao& conexao();  // the open connection; connects first when needed

private:
    QString pasta_;
    Aviso aviso_;
    std::unique_ptr<Conexao> conexao_;
};

// Makes pasta (which must exist) a data folder of the embedded back end: an empty
// vesk.sqlite, or the one already there.
void CriaBaseSqlite(const QString& pasta);
// Makes pasta a data folder served by a PostgreSQL server: writes servidor.conf with the
// libpq connection string. Raises ErroBanco for a string that libpq cannot read or that
// holds a password.
void DefineServidor(const QString& pasta, const QString& conexao);
