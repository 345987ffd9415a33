#pragma once

// A PostgreSQL 15 cluster of the test's own, on a Unix socket in a temporary folder, that
// the test may restart without disturbing the tests that share the script's server. Run
// as the user postgres when the test runs as root, as scripts/postgres-teste.sh does.

#include <QString>
#include <QTemporaryDir>

class ServidorPrivado;
struct ReservaDe {
    ServidorPrivado& primario;
};

class ServidorPrivado {
public:
    ServidorPrivado();  // initdb and start; Pronto() says whether it worked
    // A synchronous standby of the running primary (a base backup that follows it), ready to
    // be promoted: the primary's commits wait for it from then on.
    explicit ServidorPrivado(ReservaDe reserva);
    ~ServidorPrivado();  // stops it

    bool Pronto() const { return pronto_; }
    QString Conexao() const;  // libpq connection string to its database "postgres"
    QString Pasta() const { return pasta_.path(); }  // the folder of its Unix socket
    bool Reinicia();          // fast restart; false when it did not come back
    bool Para();              // fast stop: it stays down until Inicia
    bool Inicia();
    bool Derruba();           // immediate stop, as a crash
    bool Promove();           // a standby becomes a primary

private:
    bool PreparaPasta();  // the temporary folder, usable by the user postgres
    bool PgCtl(const QStringList& argumentos);

    QTemporaryDir pasta_;
    bool pronto_ = false;
};
