#pragma once

// A PostgreSQL 15 cluster of the test's own, on a Unix socket in a temporary folder, that
// the test may restart without disturbing the tests that share the script's server. Run
// as the user postgres when the test runs as root, as scripts/postgres-teste.sh does.

#include <QString>
#include <QTemporaryDir>

class ServidorPrivado {
public:
    ServidorPrivado();  // initdb and start; Pronto() says whether it worked
    ~ServidorPrivado();  // stops it

    bool Pronto() const { return pronto_; }
    QString Conexao() const;  // libpq connection string to its database "postgres"
    bool Reinicia();          // fast restart; false when it did not come back

private:
    bool PgCtl(const QStringList& argumentos);

    QTemporaryDir pasta_;
    bool pronto_ = false;
};
