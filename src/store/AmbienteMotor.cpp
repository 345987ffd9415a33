#include "store/AmbienteMotor.h"

#include "settings/Falhas.h"
#include "store/ServidorConf.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <utility>

namespace {

bool SqliteUtilizavel() {
    sqlite3* banco = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &banco, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_close(banco);
    return rc == SQLITE_OK;
}

}  // namespace

// A folder served by PostgreSQL needs libpq and a servidor.conf it can read; the reader
// raises for a file that cannot be read or holds no valid connection.
bool VerificaBDE(const QString& pasta) {
    return RelancaColada(QStringLiteral("Erro ao verificar a instalação da BDE.Erro"), [&] {
        if (!QFileInfo::exists(pasta + QStringLiteral("/servidor.conf"))) return SqliteUtilizavel();
        LeConexaoDoServidor(pasta);
        return true;
    });
}

// SQLite's temporary files (large sorts, temporary tables) go to the private folder; the
// server keeps PostgreSQL's. SQLite reads SQLITE_TMPDIR only once, when it starts, so the
// folder goes to the variable it consults on every temporary file. An empty folder is
// ignored: the engine keeps the one it has.
void AlteraPrivDir(const QString& pasta) {
    RelancaColada(QStringLiteral("Erro ao alterar PRIVDIR para \"%1\"\r\nErro:").arg(pasta), [&] {
        if (pasta.isEmpty()) return;
        char* novo = sqlite3_mprintf("%s", QFile::encodeName(pasta).constData());
        if (!novo) throw Erro(QStringLiteral("Memória insuficiente."));
        sqlite3_free(std::exchange(sqlite3_temp_directory, novo));
    });
}
