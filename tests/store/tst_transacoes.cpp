// Serialised and schema transactions on both back ends, also between processes that
// punch or upgrade at the same moment.

#include "BaseTeste.h"
#include "store/Conexao.h"
#include "store/ErroBanco.h"

#include <QDateTime>
#include <QThread>
#include <QTest>

namespace {

// The table has no key or unique constraint, so both engines accept two rows for the same user and
// day. Only the transaction in BatePonto prevents a duplicate.
const QString CriaPontos = QStringLiteral(
    "CREATE TABLE PONTOS (COD_USUARIO INTEGER, DATA DATE, ENTRADA1 TIME, SAIDA1 TIME, ENTRADA2 TIME, SAIDA2 TIME)");
const QStringList Colunas{"ENTRADA1", "SAIDA1", "ENTRADA2", "SAIDA2"};
constexpr int CodUsuario = 7;

// Reads through the TDatabase it is given. No row and a NULL value both come back as an empty
// string.
QString Valor(TDatabase& banco, const QString& sql) {
    const auto resultado = banco.conexao().Consulta(sql);
    return resultado->linhas == 0 ? QString() : TextoDoValor(*resultado, 0, 0);
}

void Executa(TDatabase& banco, const QString& sql) { banco.conexao().Executa(sql); }

// Counts a failed SELECT as absence, so a missing table also yields false.
bool ColunaExiste(TDatabase& banco, const QString& coluna, const QString& tabela) {
    try {
        banco.conexao().Consulta("SELECT " + coluna + " FROM " + tabela);
        return true;
    } catch (const ErroBanco&) {
        return false;
    }
}

// The punch of SalvaPonto: look for the day's row, then insert or update it.
void BatePonto(TDatabase& banco, const QDate& data, const QString& coluna) {
    // The three values match $1, $2 and $3; the time is 8 hours in milliseconds.
    const Parametros valores{ParamData(data), ParamInteiro(CodUsuario), ParamHora(8 * 3600000)};
    // The lookup and the write have to share one transaction: otherwise two processes could both
    // find no row and both insert one. Every process passes the same CodUsuario.
    banco.TransacaoSerializada(CodUsuario, [&] {
        if (banco.conexao().Consulta("SELECT * FROM PONTOS WHERE DATA = $1 AND COD_USUARIO = $2", valores)->linhas == 0)
            banco.conexao().Executa("INSERT INTO PONTOS (DATA,COD_USUARIO," + coluna + ") VALUES ($1,$2,$3)", valores);
        else
            banco.conexao().Executa("UPDATE PONTOS SET " + coluna + " = $3 WHERE DATA = $1 AND COD_USUARIO = $2", valores);
    });
}

constexpr qint64 MsPorDia = 15;

// args: the slot column, the number of days from 1 January 2024 on, and the instant (ms
// since the epoch) of the first day; every process punches day d at instant + d * MsPorDia,
// so that all of them meet on each new day.
const bool registradaBatePonto = RegistraTarefa("bate-ponto", [](TDatabase& banco, const QStringList& argumentos) {
    const qint64 inicio = argumentos[2].toLongLong();
    for (int dia = 0; dia < argumentos[1].toInt(); ++dia) {
        // Worked out anew from the fixed start, so the delay of one punch doesn't add to the next.
        // Day 10 is due at inicio + 150 ms, however long days 0 to 9 took.
        const qint64 espera = inicio + dia * MsPorDia - QDateTime::currentMSecsSinceEpoch();
        // A process running late gets a negative value and punches at once; cast to unsigned, that
        // value would become an enormous sleep.
        if (espera > 0) QThread::msleep(static_cast<unsigned long>(espera));
        BatePonto(banco, QDate(2024, 1, 1).addDays(dia), argumentos[0]);
    }
    return 0;
});

// The upgrade pattern: probe, and add the column when the probe fails.
const bool registradaAtualiza = RegistraTarefa("atualiza", [](TDatabase& banco, const QStringList&) {
    banco.TransacaoEsquema([&] {
        // Leaves only the lambda, so the transaction ends normally with nothing changed.
        if (ColunaExiste(banco, "NOVA", "T")) return;
        QThread::msleep(300);  // lets the other process reach its probe meanwhile
        Executa(banco, "ALTER TABLE T ADD NOVA SMALLINT");
    });
    return 0;
});

}  // namespace

// Qt Test runs each test once per row of its _data slot, here one row per engine.
class TstTransacoes : public QObject {
    Q_OBJECT

private slots:
    void pontosSimultaneosSemDuplicata_data() { AdicionaMotores(); }
    void pontosSimultaneosSemDuplicata() {
        BASE_TESTE(base);
        base.executa(CriaPontos);
        const int dias = 150;
        // The 2000 ms lead outlasts the 1500 ms that ExecutaEmProcessos gives the children to
        // start, leaving about 500 ms before the first punch.
        const QString inicio = QString::number(QDateTime::currentMSecsSinceEpoch() + 2000);
        QList<QStringList> argumentos;
        // One process per column. Each writes only its own slot, so a lost punch stays visible as
        // NULL.
        for (const QString& coluna : Colunas) argumentos << QStringList{coluna, QString::number(dias), inicio};
        QCOMPARE(ExecutaEmProcessos("bate-ponto", base.pasta(), argumentos), QList<int>(Colunas.size(), 0));
        // A duplicated day would push the count above 150.
        QCOMPARE(base.texto("SELECT COUNT(*) FROM PONTOS"), QString::number(dias));
        QCOMPARE(base.texto("SELECT COUNT(*) FROM PONTOS WHERE ENTRADA1 IS NULL OR SAIDA1 IS NULL OR ENTRADA2 IS "
                            "NULL OR SAIDA2 IS NULL"),
                 QStringLiteral("0"));
    }

    void transacaoSerializadaDesfazNoErro_data() { AdicionaMotores(); }
    void transacaoSerializadaDesfazNoErro() {
        BASE_TESTE(base);
        base.executa(CriaPontos);
        // The error must both undo the insert and reach the caller.
        QVERIFY_THROWS_EXCEPTION(Erro, base.banco().TransacaoSerializada(1, [&] {
            Executa(base.banco(), "INSERT INTO PONTOS (COD_USUARIO) VALUES (1)");
            throw Erro("falhou");
        }));
        QCOMPARE(Valor(base.banco(), "SELECT COUNT(*) FROM PONTOS"), QStringLiteral("0"));
        // A second transaction on the same object shows that the rollback left it usable.
        base.banco().TransacaoSerializada(1, [&] { Executa(base.banco(), "INSERT INTO PONTOS (COD_USUARIO) VALUES (1)"); });
        QCOMPARE(base.texto("SELECT COUNT(*) FROM PONTOS"), QStringLiteral("1"));
    }

    // A failed probe inside the block leaves it usable; an error leaving it undoes it all.
    void transacaoDeEsquemaInteiraOuNada_data() { AdicionaMotores(); }
    void transacaoDeEsquemaInteiraOuNada() {
        BASE_TESTE(base);
        base.executa("CREATE TABLE T (A INTEGER)");
        base.executa("INSERT INTO T (A) VALUES (1)");
        QVERIFY_THROWS_EXCEPTION(Erro, base.banco().TransacaoEsquema([&] {
            // PostgreSQL refuses further statements in a transaction after an error, so the ALTERs
            // below work only if the failed probe is contained.
            QVERIFY(!ColunaExiste(base.banco(), "B", "T"));
            Executa(base.banco(), "ALTER TABLE T ADD B SMALLINT");
            Executa(base.banco(), "ALTER TABLE T ADD C BOOLEAN");
            Executa(base.banco(), "UPDATE T SET B = 1");
            // This probe fails after changes were made; containing it must not discard them.
            QVERIFY(!ColunaExiste(base.banco(), "NADA", "T"));
            Executa(base.banco(), "DROP TABLE T");
            throw Erro("falhou depois");
        }));
        // Succeeds only if the dropped table is back, since ColunaExiste is false without it.
        QVERIFY(ColunaExiste(base.banco(), "A", "T"));
        QVERIFY(!ColunaExiste(base.banco(), "B", "T"));

        base.banco().TransacaoEsquema([&] {
            QVERIFY(!ColunaExiste(base.banco(), "B", "T"));
            // The statement fails, but its exception is caught inside the block, so the block must
            // carry on.
            QVERIFY_THROWS_EXCEPTION(ErroBanco, Executa(base.banco(), "ALTER TABLE T ADD A SMALLINT"));
            Executa(base.banco(), "ALTER TABLE T ADD B SMALLINT");
            base.banco().TransacaoSerializada(1, [&] { Executa(base.banco(), "UPDATE T SET B = 2"); });
            // An inner transaction that throws undoes only its own update: B goes from 2 to 3 and
            // back to 2, and the outer block still commits.
            QVERIFY_THROWS_EXCEPTION(Erro, base.banco().TransacaoSerializada(1, [&] {
                Executa(base.banco(), "UPDATE T SET B = 3");
                throw Erro("desfaz só este passo");
            }));
        });
        QCOMPARE(base.texto("SELECT B FROM T"), QStringLiteral("2"));
    }

    void atualizacoesSimultaneasEmFila_data() { AdicionaMotores(); }
    void atualizacoesSimultaneasEmFila() {
        BASE_TESTE(base);
        base.executa("CREATE TABLE T (A INTEGER)");
        // Two processes with no arguments of their own. If both probed before either added NOVA,
        // the second ALTER would fail and its exit code wouldn't be 0.
        QCOMPARE(ExecutaEmProcessos("atualiza", base.pasta(), QList<QStringList>(2)), (QList<int>{0, 0}));
        // T has no rows, so the count is 0; the query succeeds only if NOVA exists.
        QCOMPARE(base.texto("SELECT COUNT(NOVA) FROM T"), QStringLiteral("0"));
    }
};

VOZER_TESTE_MAIN(TstTransacoes)
#include "tst_transacoes.moc"
