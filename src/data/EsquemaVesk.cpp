/*
 * Builds the tables PONTOS, PONTOCONF, USUARIOS and FERIADOS in an empty database and finds out
 * which layout an existing one has. Questions about a database are answered by running a small
 * SELECT and seeing whether it fails, so no engine's catalogue is read. Creation checks for
 * existing tables first, then runs statements shaped by the engine and the layout. A new SQLite
 * base goes through the same path, with its files removed if that fails.
 */
#include "data/EsquemaVesk.h"

#include "settings/Erro.h"
#include "store/Banco.h"
#include "store/Conexao.h"

#include <QFile>

namespace {

// "CREATE TABLE NOME(A T,B T[,...])", commas without spaces, as the tables have always
// been declared.
QString CreateTable(const QString& tabela, const QStringList& definicoes) {
    return QStringLiteral("CREATE TABLE %1(%2)").arg(tabela, definicoes.join(QLatin1Char(',')));
}

QString CreateTable(const QString& tabela, const QList<ColunaVesk>& colunas) {
    QStringList definicoes;
    for (const ColunaVesk& coluna : colunas) definicoes << coluna.nome + QLatin1Char(' ') + coluna.tipo;
    return CreateTable(tabela, definicoes);
}

// Any exception gives false, whatever its cause, so false means "could not be read" and not
// strictly "does not exist".
bool Roda(Conexao& conexao, const QString& sql) {
    try {
        conexao.Consulta(sql);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The four CREATE TABLE statements and the two indexes on PONTOS, in order.
QStringList ComandosCriacao(TipoMotor motor, const LayoutVesk& layout) {
    // PONTOCONF has its own builder because its TURNO key is declared differently on each engine;
    // the indexes come last, as they need PONTOS.
    return {CreateTable(QStringLiteral("PONTOS"), ColunasPontos(layout)),
            CriacaoPontoconf(motor, layout),
            CreateTable(QStringLiteral("USUARIOS"), ColunasUsuarios(layout)),
            CreateTable(QStringLiteral("FERIADOS"), ColunasFeriados()),
            QStringLiteral("CREATE INDEX PONTOS_USUARIO_DATA ON PONTOS (COD_USUARIO, DATA)"),
            QStringLiteral("CREATE INDEX PONTOS_DATA_USUARIO ON PONTOS (DATA, COD_USUARIO)")};
}

}  // namespace

QString CriacaoPontoconf(TipoMotor motor, const LayoutVesk& layout) {
    const bool sqlite = motor == TipoMotor::SQLite;
    QStringList definicoes;
    for (const ColunaPontoconf& coluna : DescricaoPontoconf(layout)) {
        if (coluna.papel != ColunaPontoconf::Papel::Turno) definicoes << coluna.nome() + QLatin1Char(' ') + coluna.tipo();
        else definicoes << (sqlite ? QStringLiteral("TURNO INTEGER PRIMARY KEY AUTOINCREMENT") : QStringLiteral("TURNO SERIAL"));
    }
    // SQLite accepts AUTOINCREMENT only beside the column's own PRIMARY KEY, and a second key
    // clause would be refused; SERIAL makes no key, so the server's list ends with one.
    if (layout.pontoconfComTurno && !sqlite) definicoes << QStringLiteral("PRIMARY KEY(TURNO)");
    return CreateTable(QStringLiteral("PONTOCONF"), definicoes);
}

QStringList TabelasExistentes(Conexao& conexao) {
    QStringList existentes;
    for (const QString& tabela : TabelasVesk())
        if (Roda(conexao, QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(tabela))) existentes << tabela;
    return existentes;
}

bool TemColuna(Conexao& conexao, const QString& tabela, const QString& coluna) {
    return Roda(conexao, QStringLiteral("SELECT %1 FROM %2 LIMIT 0").arg(coluna, tabela));
}

// A missing table reads like a missing column: its flags come out false.
LayoutVesk DetectaLayout(Conexao& conexao) {
    LayoutVesk layout;
    layout.pontoconfComDiasUteis = TemColuna(conexao, QStringLiteral("PONTOCONF"), QStringLiteral("SEGUNDA"));
    layout.pontoconfComTurno = TemColuna(conexao, QStringLiteral("PONTOCONF"), QStringLiteral("TURNO"));
    layout.pontosComTurno = TemColuna(conexao, QStringLiteral("PONTOS"), QStringLiteral("TURNO"));
    layout.usuariosComTurno = TemColuna(conexao, QStringLiteral("USUARIOS"), QStringLiteral("TURNO"));
    return layout;
}

void CriaTabelasVesk(Conexao& conexao, const LayoutVesk& layout) {
    conexao.Transacao(TipoTransacao::Esquema, 0, [&] {
        const QStringList existentes = TabelasExistentes(conexao);
        // One table already there is enough to refuse, before the first CREATE runs.
        if (!existentes.isEmpty())
            throw Erro(QStringLiteral("A base de dados já tem a(s) tabela(s) %1.").arg(existentes.join(QStringLiteral(", "))));
        for (const QString& comando : ComandosCriacao(conexao.Motor(), layout)) conexao.Executa(comando);
    });
}

void CriaBaseNova(const QString& pasta) {
    // Outside the try: when this call itself fails, no file in the folder is deleted.
    CriaBaseSqlite(pasta);
    try {
        // The connection is a temporary, released during unwinding before the handler removes the
        // files.
        CriaTabelasVesk(*AbreConexao(pasta));
    } catch (...) {
        for (const char* arquivo : {"/vesk.sqlite", "/vesk.sqlite-wal", "/vesk.sqlite-shm"})
            QFile::remove(pasta + QLatin1String(arquivo));
        throw;
    }
}
