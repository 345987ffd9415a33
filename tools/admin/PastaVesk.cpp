/*
 * Tells a data folder's back end from the two files it may hold, vesk.sqlite and servidor.conf,
 * and opens the database there. PreparaPasta makes the folder and, where needed, sets up one of
 * the back ends, then ends in AbrePasta, which refuses a folder with neither file. Both turn the
 * path into an absolute one first, so that checks, messages and the database use the same path.
 */
#include "PastaVesk.h"

#include "settings/Erro.h"
#include "settings/Mensagens.h"
#include "store/ArquivoPrivado.h"
#include "store/Banco.h"
#include "store/ServidorConf.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString ArquivoSqlite(const QString& pasta) { return pasta + QStringLiteral("/vesk.sqlite"); }
QString ArquivoServidor(const QString& pasta) { return pasta + QStringLiteral("/servidor.conf"); }

}  // namespace

bool PastaTemBase(const QString& pasta) {
    return QFileInfo::exists(ArquivoSqlite(pasta)) || QFileInfo::exists(ArquivoServidor(pasta));
}

QString DescricaoBase(const QString& pasta) {
    // servidor.conf is looked at first, so a folder with both files is described as PostgreSQL.
    if (QFileInfo::exists(ArquivoServidor(pasta)))
        return QStringLiteral("PostgreSQL (%1)").arg(ConexaoParaMostrar(LeConexaoDoServidor(pasta)));
    return QStringLiteral("SQLite (%1)").arg(ArquivoSqlite(pasta));
}

void AbrePasta(TDatabase& banco, const QString& pasta) {
    const QString absoluta = QDir(pasta).absolutePath();
    if (!QFileInfo(absoluta).isDir()) throw Erro(QStringLiteral("A pasta %1 não existe.").arg(absoluta));
    if (!PastaTemBase(absoluta))
        throw Erro(QStringLiteral("A pasta %1 não tem base de dados (vesk.sqlite ou servidor.conf). "
                                  "Crie-a com \"vesk-admin criar\".").arg(absoluta));
    banco.DefinePasta(absoluta);
    // Set before Open, so that a warning given while opening already has somewhere to go.
    banco.AoAvisar([](const QString& aviso) { Msg().Aviso(aviso); });
    banco.Open();
}

void PreparaPasta(TDatabase& banco, const QString& pasta, const QString& conexao) {
    const QString absoluta = QDir(pasta).absolutePath();
    if (!CriaPastaPrivada(absoluta)) throw Erro(QStringLiteral("Não foi possível criar a pasta %1.").arg(absoluta));
    if (!conexao.isEmpty()) {
        if (QFileInfo::exists(ArquivoSqlite(absoluta)))
            throw Erro(QStringLiteral("A pasta %1 já tem uma base SQLite (vesk.sqlite); use outra pasta para o "
                                      "servidor PostgreSQL.").arg(absoluta));
        // Asking again for the same server is accepted, and spaces around conexao make no
        // difference. Both refusals come before DefineServidor, so a refused folder keeps its
        // configuration.
        if (QFileInfo::exists(ArquivoServidor(absoluta)) &&
            LeConexaoDoServidor(absoluta) != conexao.trimmed().toUtf8())
            throw Erro(QStringLiteral("A pasta %1 já aponta para outro servidor (servidor.conf).").arg(absoluta));
        DefineServidor(absoluta, conexao);
    } else if (!PastaTemBase(absoluta)) {
        CriaBaseSqlite(absoluta);
    }
    AbrePasta(banco, absoluta);
}
