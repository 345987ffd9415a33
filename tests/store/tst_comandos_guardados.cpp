// What a connection keeps between statements on both back ends: the statements it has
// prepared (SQLite), and the transaction control it sends with the next statement (the
// start and lock of a transaction, a savepoint, its release).

#include "BaseTeste.h"
#include "store/Conexao.h"
#include "store/ErroBanco.h"
#include "store/Linha.h"

#include <QFile>
#include <QTest>
#include <stdexcept>

namespace {

qint64 Inteiro(Conexao& conexao, const QString& sql, const Parametros& parametros = {}) {
    return Linha(*conexao.Consulta(sql, parametros), 0).Inteiro(0);
}

void Serializada(Conexao& conexao, const std::function<void()>& corpo) {
    conexao.Transacao(TipoTransacao::Serializada, 7, corpo);
}

}  // namespace

class TstComandosGuardados : public QObject {
    Q_OBJECT

private slots:
    // A statement run again reads the table as it is now, not as it was when first run.
    void comandoRepetidoVeAMudancaDaTabela_data() { AdicionaMotores(); }
    void comandoRepetidoVeAMudancaDaTabela() {
        BASE_TESTE(base);
        base.executa("CREATE TABLE T (A INTEGER)");
        base.executa("INSERT INTO T (A) VALUES (1)");
        const auto conexao = AbreConexao(base.pasta());
        const QString sql = QStringLiteral("SELECT * FROM T WHERE A = $1");
        QCOMPARE(conexao->Consulta(sql, {ParamInteiro(1)})->colunas.size(), size_t{1});
        base.executa("ALTER TABLE T ADD B SMALLINT");
        base.executa("UPDATE T SET B = 5");
        const auto depois = conexao->Consulta(sql, {ParamInteiro(1)});
        QCOMPARE(depois->colunas.size(), size_t{2});
        QCOMPARE(Linha(*depois, 0).Inteiro(1), qint64{5});
    }

    // A statement that failed runs again with other values, inside and outside a transaction.
    void comandoQueFalhouRodaDeNovo_data() { AdicionaMotores(); }
    void comandoQueFalhouRodaDeNovo() {
        BASE_TESTE(base);
        base.executa("CREATE TABLE U (A INTEGER PRIMARY KEY)");
        const auto conexao = AbreConexao(base.pasta());
        const QString insere = QStringLiteral("INSERT INTO U (A) VALUES ($1)");
        conexao->Executa(insere, {ParamInteiro(1)});
        QVERIFY_THROWS_EXCEPTION(ErroBanco, conexao->Executa(insere, {ParamInteiro(1)}));
        QCOMPARE(conexao->Executa(insere, {ParamInteiro(2)}), 1);
        QVERIFY_THROWS_EXCEPTION(ErroBanco, Serializada(*conexao, [&] { conexao->Executa(insere, {ParamInteiro(2)}); }));
        Serializada(*conexao, [&] { conexao->Executa(insere, {ParamInteiro(3)}); });
        QCOMPARE(Inteiro(*conexao, "SELECT COUNT(*) FROM U WHERE A <= $1", {ParamInteiro(3)}), qint64{3});
    }

    // The file put in the place of the one that went is the one read, by the same statement.
    void comandoRepetidoNoArquivoSubstituido() {
        QTemporaryDir pasta, outra;
        CriaBaseSqlite(pasta.path());
        CriaBaseSqlite(outra.path());
        for (const QString& p : {pasta.path(), outra.path()}) {
            const auto conexao = AbreConexao(p);
            conexao->Executa("CREATE TABLE T (A INTEGER, B INTEGER)");
            conexao->Executa("INSERT INTO T (A, B) VALUES ($1, $2)", {ParamInteiro(1), ParamInteiro(p == pasta.path() ? 10 : 20)});
        }
        const auto conexao = AbreConexao(pasta.path());
        const QString sql = QStringLiteral("SELECT B FROM T WHERE A = $1");
        QCOMPARE(Inteiro(*conexao, sql, {ParamInteiro(1)}), qint64{10});
        const QString arquivo = pasta.filePath("vesk.sqlite");
        QVERIFY(QFile::remove(arquivo));
        QVERIFY(QFile::copy(outra.filePath("vesk.sqlite"), arquivo));
        QCOMPARE(Inteiro(*conexao, sql, {ParamInteiro(1)}), qint64{20});
    }

    // A step that fails at its first statement, or leaves before any, is undone alone; the
    // transaction around it goes on and commits what it did.
    void passoDesfeitoDentroDaTransacao_data() {
        AdicionaColunaMotor();
        QTest::addColumn<bool>("comandoFalha");
        for (MotorTeste m : Motores()) {
            LinhaMotor(m, "primeiro comando falha") << true;
            LinhaMotor(m, "sai antes de qualquer comando") << false;
        }
    }
    void passoDesfeitoDentroDaTransacao() {
        BASE_TESTE(base);
        QFETCH(bool, comandoFalha);
        base.executa("CREATE TABLE U (A INTEGER PRIMARY KEY)");
        const auto conexao = AbreConexao(base.pasta());
        const QString insere = QStringLiteral("INSERT INTO U (A) VALUES ($1)");
        Serializada(*conexao, [&] {
            conexao->Executa(insere, {ParamInteiro(1)});
            try {
                conexao->Transacao(TipoTransacao::Serializada, 8, [&] {
                    if (!comandoFalha) throw std::runtime_error("antes de qualquer comando");
                    conexao->Executa(insere, {ParamInteiro(1)});
                });
                QFAIL("o passo deveria ter falhado");
            } catch (const ErroBanco&) {
                QVERIFY(comandoFalha);
            } catch (const std::runtime_error&) {
                QVERIFY(!comandoFalha);
            }
            conexao->Transacao(TipoTransacao::Serializada, 8, [&] { conexao->Executa(insere, {ParamInteiro(2)}); });
        });
        QCOMPARE(base.texto("SELECT COUNT(*) FROM U"), QStringLiteral("2"));
    }

    // A transaction whose first statement fails is undone whole, with the engine's own
    // message, and the connection serves the next one.
    void transacaoQueFalhaNoPrimeiroComando_data() { AdicionaMotores(); }
    void transacaoQueFalhaNoPrimeiroComando() {
        BASE_TESTE(base);
        base.executa("CREATE TABLE U (A INTEGER)");
        const auto conexao = AbreConexao(base.pasta());
        try {
            Serializada(*conexao, [&] { conexao->Executa("INSERT INTO NENHUMA (A) VALUES ($1)", {ParamInteiro(1)}); });
            QFAIL("a transação deveria ter falhado");
        } catch (const ErroBanco& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains("nenhuma", Qt::CaseInsensitive), e.what());
        }
        QVERIFY(!conexao->DentroDeTransacao());
        Serializada(*conexao, [&] { conexao->Executa("INSERT INTO U (A) VALUES ($1)", {ParamInteiro(1)}); });
        QCOMPARE(base.texto("SELECT COUNT(*) FROM U"), QStringLiteral("1"));
    }
};

VOZER_TESTE_MAIN(TstComandosGuardados)
#include "tst_comandos_guardados.moc"
