#include "store/MensagensMotor.h"

#include <QByteArray>
#include <sqlite3.h>

namespace {

const QString Bloqueada = QStringLiteral("A base de dados está bloqueada por outra estação ou programa");
const QString DiscoCheio = QStringLiteral("Não há espaço livre no disco da base de dados");
const QString SomenteLeitura = QStringLiteral("A base de dados só pode ser lida; a estação não pode gravar nela");
const QString NaoEBase = QStringLiteral("O arquivo não é uma base de dados");
const QString Danificada = QStringLiteral("A base de dados está danificada");
const QString EsperaEsgotada =
    QStringLiteral("O tempo de espera pelo bloqueio de outra estação ou programa se esgotou (30 segundos)");

const QString Restricao = QStringLiteral("A gravação foi recusada por violar uma regra da tabela");

QString Com(const QString& frase, const QString& textoDoMotor) {
    return textoDoMotor.isEmpty() ? frase + QLatin1Char('.') : frase + QStringLiteral(": ") + textoDoMotor;
}

}  // namespace

QString MensagemSqlite(int codigo, const QString& textoDoMotor) {
    switch (codigo & 0xFF) {
    case SQLITE_BUSY: case SQLITE_LOCKED: return Com(Bloqueada, textoDoMotor);
    case SQLITE_FULL: return Com(DiscoCheio, textoDoMotor);
    case SQLITE_READONLY: return Com(SomenteLeitura, textoDoMotor);
    case SQLITE_NOTADB: return Com(NaoEBase, textoDoMotor);
    case SQLITE_CORRUPT: return Com(Danificada, textoDoMotor);
    case SQLITE_IOERR: return Com(QStringLiteral("Erro de leitura ou gravação no disco da base de dados"), textoDoMotor);
    case SQLITE_CANTOPEN: return Com(QStringLiteral("O arquivo da base de dados não pode ser aberto"), textoDoMotor);
    case SQLITE_CONSTRAINT:
        // The station's own guards already speak Portuguese.
        return codigo == SQLITE_CONSTRAINT_TRIGGER ? textoDoMotor : Com(Restricao, textoDoMotor);
    default: return Com(QStringLiteral("Erro da base de dados"), textoDoMotor);
    }
}

QString MensagemPostgres(const QByteArray& sqlstate, const QString& textoDoMotor) {
    if (sqlstate == "55P03") return Com(EsperaEsgotada, textoDoMotor);        // lock_not_available
    if (sqlstate == "53100") return Com(QStringLiteral("Não há espaço livre no disco do servidor PostgreSQL"), textoDoMotor);
    if (sqlstate == "25006") return Com(QStringLiteral("O servidor PostgreSQL só aceita leituras"), textoDoMotor);
    if (sqlstate == "40P01") return Com(QStringLiteral("Duas estações bloquearam uma à outra; a operação foi desfeita"), textoDoMotor);
    if (sqlstate == "XX001" || sqlstate == "XX002") return Com(Danificada, textoDoMotor);
    if (sqlstate.startsWith("08") || sqlstate.startsWith("57P")) return MensagemConexaoPerdida(textoDoMotor);
    if (sqlstate == "P0001") return textoDoMotor;  // raised by the station's own guards, in Portuguese
    if (sqlstate == "42501")
        return Com(QStringLiteral("O usuário da conexão não tem permissão para esta operação no servidor PostgreSQL"),
                   textoDoMotor);
    if (sqlstate.startsWith("23")) return Com(Restricao, textoDoMotor);
    return Com(QStringLiteral("Erro do servidor PostgreSQL"), textoDoMotor);
}

QString MensagemConexaoPerdida(const QString& textoDoMotor) {
    return Com(QStringLiteral("A conexão com o servidor PostgreSQL foi perdida"), textoDoMotor);
}

QString MensagemServidorInacessivel(const QString& textoDoMotor) {
    return Com(QStringLiteral("Não foi possível conectar ao servidor PostgreSQL"), textoDoMotor);
}
