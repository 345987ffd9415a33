/*
 * Fills a SQLite data folder with generated rows in a given layout, so that start-up and upgrade
 * can be timed at a large size. For each column of a table, a function returns an SQL expression
 * over the row number I, and Enche joins these into one INSERT ... SELECT fed by a recursive
 * counter, so the rows are made within SQLite and do not pass through C++. CriaBaseGrande needs
 * its order: file, then tables through the engine, then a raw connection that fills them in one
 * transaction. A failing statement surfaces as a std::runtime_error that carries SQLite's message
 * and the SQL.
 */
#include "BaseGrande.h"

#include "data/EsquemaVesk.h"

#include "data/TabelasVesk.h"
#include "store/Banco.h"

#include <QFile>
#include <sqlite3.h>
#include <stdexcept>

namespace {

// How row I (from 0) of each table fills a column, in the embedded back end's storage
// (ISO dates, HH:MM:SS times, booleans 1/0).
QString ExpressaoPontos(const QString& coluna) {
    // Integer division puts 10,000 consecutive rows on the same day, one per user: I = 25,000
    // gives day 2, 2020-01-03, and user 5,001. No user gets the same date twice.
    const QString data = QStringLiteral("date('2020-01-01', '+' || (I / %1) || ' days')").arg(UsuariosGrande);
    static const QHash<QString, QString> horas = {
        {QStringLiteral("ENTRADA1"), QStringLiteral("'08:00:00'")}, {QStringLiteral("SAIDA1"), QStringLiteral("'12:00:00'")},
        {QStringLiteral("ENTRADA2"), QStringLiteral("'14:00:00'")}, {QStringLiteral("SAIDA2"), QStringLiteral("'18:00:00'")},
        {QStringLiteral("TOTAL_DIA"), QStringLiteral("'08:00:00'")}, {QStringLiteral("CREDITO"), QStringLiteral("'00:00:00'")},
        {QStringLiteral("DEBITO"), QStringLiteral("'00:00:00'")}};
    if (coluna == QLatin1String("COD_USUARIO")) return QStringLiteral("I % %1 + 1").arg(UsuariosGrande);
    // 1,000 divides 10,000, so a user keeps one shift on every date, and it is the shift
    // ExpressaoUsuarios gives that user: user 1,001 has shift 1 in both tables.
    if (coluna == QLatin1String("TURNO")) return QStringLiteral("I % %1 + 1").arg(TurnosGrande);
    if (coluna == QLatin1String("DATA")) return data;
    // strftime's %w counts from 0 for Sunday, so the result runs from 1 (Sunday) to 7 (Saturday);
    // 2020-01-01, a Wednesday, gives 4. arg leaves %w alone because a place marker needs a digit.
    if (coluna == QLatin1String("DIA_SEMANA")) return QStringLiteral("CAST(strftime('%w', %1) AS INTEGER) + 1").arg(data);
    if (coluna == QLatin1String("ATRASADO") || coluna == QLatin1String("ADIANTADO")) return QStringLiteral("I % 7 = 0");
    // A column with no rule here is filled with NULL, so a new column in the layout does not break
    // the INSERT.
    return horas.value(coluna, QStringLiteral("NULL"));
}

// Working Monday to Friday, 08:00-12:00 and 14:00-18:00; the weekend off.
QString ExpressaoPontoconf(const QString& coluna) {
    const bool fimDeSemana = coluna.endsWith(QLatin1String("SABADO")) || coluna.endsWith(QLatin1String("DOMINGO"));
    static const QStringList horas = {QStringLiteral("'08:00:00'"), QStringLiteral("'12:00:00'"),
                                      QStringLiteral("'14:00:00'"), QStringLiteral("'18:00:00'")};
    if (coluna == QLatin1String("TURNO")) return QStringLiteral("I + 1");
    if (coluna == QLatin1String("FERIADOS")) return QStringLiteral("1");
    if (coluna == QLatin1String("TOLERA_ACIMA")) return QStringLiteral("'00:10:00'");
    if (coluna == QLatin1String("TOLERA_ABAIXO")) return QStringLiteral("'00:05:00'");
    // The digit after HORA picks the time: a name starting with HORA3 takes horas[2], '14:00:00'.
    // It has to be 1 to 4, since it indexes the list directly.
    if (coluna.startsWith(QLatin1String("HORA"))) return fimDeSemana ? QStringLiteral("NULL") : horas[coluna.mid(4, 1).toInt() - 1];
    if (coluna.startsWith(QLatin1String("TOTAL_"))) return fimDeSemana ? QStringLiteral("'00:00:00'") : QStringLiteral("'08:00:00'");
    // What is left is taken as a day's flag: 0 for Saturday and Sunday, 1 for the others.
    return fimDeSemana ? QStringLiteral("0") : QStringLiteral("1");
}

QString ExpressaoUsuarios(const QString& coluna) {
    static const QHash<QString, QString> expressoes = {
        {QStringLiteral("CODIGO"), QStringLiteral("I + 1")},
        {QStringLiteral("LOGIN"), QStringLiteral("'usuario' || (I + 1)")},
        {QStringLiteral("SENHACRY"), QStringLiteral("'x'")},
        {QStringLiteral("NOME"), QStringLiteral("'USUARIO ' || (I + 1)")},
        {QStringLiteral("CATEGORIA"), QStringLiteral("1")},
        {QStringLiteral("TIPO"), QStringLiteral("I % 4 + 1")},
        {QStringLiteral("RAMAL"), QStringLiteral("100 + I")},
        {QStringLiteral("CONTATO"), QStringLiteral("0")},
        {QStringLiteral("USUARIO"), QStringLiteral("I + 1")},
        {QStringLiteral("TURNO"), QStringLiteral("I % %1 + 1").arg(TurnosGrande)}};
    // An unknown column yields an empty expression, which leaves a gap in the SELECT list and
    // makes the INSERT fail. A column added to the layout needs an entry above.
    return expressoes.value(coluna);
}

QString ExpressaoFeriados(const QString& coluna) {
    return coluna == QLatin1String("DATA") ? QStringLiteral("date('2000-01-01', '+' || (I * 3) || ' days')")
                                           : QStringLiteral("'Feriado ' || I");
}

// Names and expressions are collected in the same loop, so the k-th value belongs to the k-th
// column. The counter starts at 0 and stops at linhas - 1: 3 rows give I = 0, 1, 2. At least one
// row is inserted, because the first SELECT has no condition.
QByteArray Enche(const QString& tabela, const QList<ColunaVesk>& colunas, int linhas, QString (*expressao)(const QString&)) {
    QStringList nomes, valores;
    for (const ColunaVesk& coluna : colunas) {
        nomes << coluna.nome;
        valores << expressao(coluna.nome);
    }
    return QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                          "INSERT INTO %2 (%3) SELECT %4 FROM N")
        .arg(linhas - 1)
        .arg(tabela, nomes.join(QLatin1Char(',')), valores.join(QLatin1Char(',')))
        .toUtf8();
}

}  // namespace

// Without SQLITE_OPEN_CREATE a missing vesk.sqlite is an error and not a new empty database.
sqlite3* AbreSqliteBruto(const QString& pasta) {
    sqlite3* banco = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(pasta + QStringLiteral("/vesk.sqlite")).constData(), &banco,
                        SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(banco));
    sqlite3_busy_timeout(banco, 30000);
    ExecutaBruto(banco, "PRAGMA journal_mode=WAL");
    ExecutaBruto(banco, "PRAGMA synchronous=FULL");
    return banco;
}

void ExecutaBruto(sqlite3* banco, const QByteArray& sql) {
    if (sqlite3_exec(banco, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(banco)) + " em " + sql.toStdString());
}

void CriaBaseGrande(const QString& pasta, const LayoutVesk& layout) {
    CriaBaseSqlite(pasta);
    {
        TDatabase banco(pasta);
        CriaTabelasVesk(banco.conexao(), layout);
    }

    sqlite3* banco = AbreSqliteBruto(pasta);
    // One transaction for the four tables: with synchronous=FULL each INSERT would otherwise pay
    // for a commit of its own.
    ExecutaBruto(banco, "BEGIN");
    ExecutaBruto(banco, Enche(QStringLiteral("PONTOS"), ColunasPontos(layout), PontosGrande, ExpressaoPontos));
    ExecutaBruto(banco, Enche(QStringLiteral("PONTOCONF"), ColunasPontoconf(layout), TurnosGrande, ExpressaoPontoconf));
    ExecutaBruto(banco, Enche(QStringLiteral("USUARIOS"), ColunasUsuarios(layout), UsuariosGrande, ExpressaoUsuarios));
    ExecutaBruto(banco, Enche(QStringLiteral("FERIADOS"), ColunasFeriados(), FeriadosGrande, ExpressaoFeriados));
    ExecutaBruto(banco, "COMMIT");
    // Moves the rows from the WAL into vesk.sqlite itself. CopiaBaseAntiga copies that file alone,
    // so rows left in the WAL would be absent from the copy.
    ExecutaBruto(banco, "PRAGMA wal_checkpoint(TRUNCATE)");
    sqlite3_close(banco);
}
