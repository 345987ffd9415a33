#pragma once

// The database component and the alias table of the engine.
//
// A data folder is served by one of two back ends:
//  - the embedded default: the SQLite file "vesk.sqlite" inside the folder;
//  - a shared PostgreSQL server, when the folder holds "servidor.conf" (one libpq
//    connection string, no password in it).

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

class Conexao;
class TDatabase;

enum class TipoMotor { SQLite, PostgreSQL };

// Aliases of the engine: a name that points at a data folder.
namespace Aliases {
void Define(const QString& nome, const QString& pasta);
bool Existe(const QString& nome);
QString Pasta(const QString& nome);   // empty when the alias does not exist
void Remove(const QString& nome);
}  // namespace Aliases

// The alias table, held by the station's state.
struct RegistroMotor {
    QHash<QString, QString> aliases;  // upper-cased name -> data folder
};
RegistroMotor& RegistroDoMotor();

class TDatabase {
public:
    explicit TDatabase(const QString& aliasName = QStringLiteral("VESK"));
    ~TDatabase();
    TDatabase(const TDatabase&) = delete;
    TDatabase& operator=(const TDatabase&) = delete;

    QString AliasName;

    bool Connected() const;
    // Connects through the alias: raises ErroBanco when the alias does not exist, its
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
    std::unique_ptr<Conexao> conexao_;
};

// The station's database component on the alias "VESK", held by the station's
// state.
TDatabase& DataBaseVESK();

// Makes pasta (which must exist) a data folder of the embedded back end: an empty
// vesk.sqlite, or the one already there.
void CriaBaseSqlite(const QString& pasta);
// Makes pasta a data folder served by a PostgreSQL server: writes servidor.conf with the
// libpq connection string. Raises ErroBanco for a string that libpq cannot read or that
// holds a password.
void DefineServidor(const QString& pasta, const QString& conexao);
