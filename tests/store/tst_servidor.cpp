// What belongs to each back end alone: the PostgreSQL session settings, servidor.conf,
// a lost server connection; the journal of the SQLite file.

#include "BaseTeste.h"
#include "MensagensRoteiro.h"
#include "store/ErroBanco.h"
#include "store/MensagensMotor.h"
#include "store/MotorSqlite.h"
#include "store/Conexao.h"
#include "store/Linha.h"

#include <QFile>
#include <QTest>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace {

QString Valor(TDatabase& banco, const QString& sql) { return TextoDoValor(*banco.conexao().Consulta(sql), 0, 0); }

int Linhas(TDatabase& banco, const QString& sql) { return banco.conexao().Consulta(sql)->linhas; }

const QString InsereFeriado = QStringLiteral("INSERT INTO FERIADOS (DATA) VALUES ($1)");

// A setting as a plain libpq connection to the server sees it.
QString ValorDireto(const QString& conexao, const char* sql) {
    PGconn* servidor = PQconnectdb(conexao.toUtf8().constData());
    PGresult* resultado = PQexec(servidor, sql);
    const QString valor = PQresultStatus(resultado) == PGRES_TUPLES_OK ? QString::fromUtf8(PQgetvalue(resultado, 0, 0))
                                                                      : QString::fromUtf8(PQerrorMessage(servidor));
    PQclear(resultado);
    PQfinish(servidor);
    return valor;
}

}  // namespace

class TstServidor : public QObject {
    Q_OBJECT

private slots:
    // A server whose dates read and print day first must still store and give back 4 March
    // 2004 as 4 March.
    void dateStyleDoServidorDMY() {
        EXIGE_MOTOR(MotorTeste::PostgreSQL);
        BaseTeste base(MotorTeste::PostgreSQL);
        base.executa("ALTER DATABASE " + base.texto("SELECT current_database()") + " SET DateStyle = 'SQL, DMY'");
        QVERIFY(ValorDireto(base.conexaoServidor(), "SHOW DateStyle").contains("DMY"));
        QCOMPARE(Valor(base.banco(), "SHOW DateStyle"), QStringLiteral("ISO, MDY"));  // the database connects after the change
        Conexao& conexao = base.banco().conexao();
        conexao.Executa("CREATE TABLE FERIADOS (DATA DATE)");
        conexao.Executa(InsereFeriado, {ParamData(QDate(2004, 3, 4))});
        QCOMPARE(Linha(*conexao.Consulta("SELECT DATA FROM FERIADOS"), 0).Data(0), QDate(2004, 3, 4));
        QCOMPARE(Valor(base.banco(), "SELECT EXTRACT(MONTH FROM DATA) FROM FERIADOS"), QStringLiteral("3"));  // as the server keeps it
        QCOMPARE(Valor(base.banco(), "SHOW client_encoding"), QStringLiteral("UTF8"));
    }

    void senhaNoServidorConfRecusada_data() {
        QTest::addColumn<QString>("conexao");
        QTest::newRow("palavra-chave") << "host=/tmp dbname=vesk user=vozer password=segredo";
        QTest::newRow("URI") << "postgresql://vozer:segredo@localhost/vesk";
        QTest::newRow("URI com parâmetro") << "postgresql://localhost/vesk?password=segredo";
    }
    void senhaNoServidorConfRecusada() {
        QFETCH(QString, conexao);
        QTemporaryDir pasta;
        QVERIFY_THROWS_EXCEPTION(ErroBanco, DefineServidor(pasta.path(), conexao));
        QVERIFY(!QFile::exists(pasta.filePath("servidor.conf")));

        QFile arquivo(pasta.filePath("servidor.conf"));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(conexao.toUtf8());
        arquivo.close();
        TDatabase banco(pasta.path());
        try {
            banco.Open();
            QFAIL("senha aceita");
        } catch (const ErroBanco& e) {
            QVERIFY2(MensagemDe(e).contains("~/.pgpass") && MensagemDe(e).contains("PGPASSFILE"), e.what());
            QVERIFY2(!MensagemDe(e).contains("segredo"), e.what());
        }
        QVERIFY(!banco.Connected());
    }

    void servidorConfInvalido() {
        QTemporaryDir pasta;
        QVERIFY_THROWS_EXCEPTION(ErroBanco, DefineServidor(pasta.path(), "host=/tmp nada_disso=1"));
        QVERIFY_THROWS_EXCEPTION(ErroBanco, DefineServidor(pasta.path(), "host='sem fim"));
    }

    // The station's backend killed from another connection, while idle: the next read
    // reconnects and runs; a transaction whose connection is lost at any statement (here
    // the commit) runs again, whole, on a new connection, once: lost twice, it fails.
    void conexaoPerdidaReconectaERefaz() {
        EXIGE_MOTOR(MotorTeste::PostgreSQL);
        BaseTeste base(MotorTeste::PostgreSQL);
        base.executa("CREATE TABLE FERIADOS (DATA DATE)");
        const QString derruba = "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = "
                                "current_database() AND pid <> pg_backend_pid()";
        QCOMPARE(Linhas(base.banco(), "SELECT * FROM FERIADOS"), 0);
        base.executa(derruba);
        QCOMPARE(Linhas(base.banco(), "SELECT * FROM FERIADOS"), 0);

        int vezes = 0;
        base.banco().TransacaoSerializada(1, [&] {
            if (Linhas(base.banco(), "SELECT * FROM FERIADOS") == 0)
                base.banco().conexao().Executa(InsereFeriado, {ParamData(QDate(2004, 3, 4))});
            if (++vezes == 1) base.executa(derruba);  // lost before the commit
        });
        QCOMPARE(vezes, 2);
        QCOMPARE(base.texto("SELECT COUNT(*) FROM FERIADOS"), QStringLiteral("1"));

        vezes = 0;
        try {
            base.banco().TransacaoSerializada(1, [&] {
                ++vezes;
                base.executa(derruba);
                Linhas(base.banco(), "SELECT * FROM FERIADOS");
            });
            QFAIL("conexão perdida duas vezes não percebida");
        } catch (const ErroConexaoPerdida& e) {
            QVERIFY2(MensagemDe(e).startsWith("A conexão com o servidor PostgreSQL foi perdida"), e.what());
        }
        QCOMPARE(vezes, 2);
    }

    // Session settings a server's own defaults must not change: strings read as written
    // (no backslash escapes), a bounded wait for another session's lock.
    void configuracaoDaSessao() {
        EXIGE_MOTOR(MotorTeste::PostgreSQL);
        BaseTeste base(MotorTeste::PostgreSQL);
        base.executa("ALTER DATABASE " + base.texto("SELECT current_database()") +
                     " SET standard_conforming_strings = off");
        QCOMPARE(Valor(base.banco(), "SHOW standard_conforming_strings"), QStringLiteral("on"));
        QCOMPARE(Valor(base.banco(), "SHOW lock_timeout"), QStringLiteral("30s"));
        QCOMPARE(Valor(base.banco(), "SELECT 'a\\'"), QStringLiteral("a\\"));
    }

    // The engine's failures in Portuguese for the common causes, the engine's text after.
    void errosDoMotorEmPortugues_data() {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("inicio");
        QTest::newRow("bloqueada") << int(SQLITE_BUSY) << "A base de dados está bloqueada por outra estação ou programa: ";
        QTest::newRow("disco cheio") << int(SQLITE_FULL) << "Não há espaço livre no disco da base de dados: ";
        QTest::newRow("somente leitura") << int(SQLITE_READONLY) << "A base de dados só pode ser lida";
        QTest::newRow("não é base") << int(SQLITE_NOTADB) << "O arquivo não é uma base de dados: ";
        QTest::newRow("danificada") << int(SQLITE_CORRUPT) << "A base de dados está danificada: ";
        QTest::newRow("outra causa") << int(SQLITE_CONSTRAINT) << "texto do motor";
    }
    void errosDoMotorEmPortugues() {
        QFETCH(int, codigo);
        QFETCH(QString, inicio);
        const QString mensagem = MensagemSqlite(codigo, "texto do motor");
        QVERIFY2(mensagem.startsWith(inicio) && mensagem.endsWith("texto do motor"), qPrintable(mensagem));
        QVERIFY(MensagemPostgres("55P03", "canceling statement due to lock timeout").startsWith("O tempo de espera pelo bloqueio"));
        QVERIFY(MensagemPostgres("57P01", "terminating connection").startsWith("A conexão com o servidor PostgreSQL foi perdida: "));
    }

    void arquivoQueNaoEBaseDeDados() {
        QTemporaryDir pasta;
        QFile arquivo(pasta.filePath("vesk.sqlite"));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(QByteArray(8192, 'x'));
        arquivo.close();
        TDatabase banco(pasta.path());
        try {
            banco.Open();
            QFAIL("arquivo estranho aberto");
        } catch (const ErroBanco& e) {
            QVERIFY2(MensagemDe(e).contains("O arquivo não é uma base de dados: file is not a database"), e.what());
        }
    }

    void sqliteEmWalSemAviso() {
        MensagensRoteiro mensagens;
        BaseTeste base(MotorTeste::SQLite);
        QCOMPARE(Valor(base.banco(), "PRAGMA journal_mode"), QStringLiteral("wal"));
        QCOMPARE(Valor(base.banco(), "PRAGMA synchronous"), QStringLiteral("2"));
        QVERIFY(mensagens.mostradas.isEmpty());
    }

    void pastasDeRede() {
        QVERIFY(SistemaDeArquivosDeRede(0x6969));      // NFS
        QVERIFY(SistemaDeArquivosDeRede(0xFF534D42));  // CIFS
        QVERIFY(SistemaDeArquivosDeRede(0xFE534D42));  // SMB2
        QVERIFY(SistemaDeArquivosDeRede(0x517B));      // SMB
        QVERIFY(!SistemaDeArquivosDeRede(0xEF53));     // ext4
        QVERIFY(!SistemaDeArquivosDeRede(0x01021994)); // tmpfs
    }
};

QTEST_GUILESS_MAIN(TstServidor)
#include "tst_servidor.moc"
