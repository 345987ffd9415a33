// What belongs to each back end alone: the PostgreSQL session settings, servidor.conf,
// a lost server connection; the journal of the SQLite file.

#include "BaseTeste.h"
#include "MensagensRoteiro.h"
#include "store/ErroBanco.h"
#include "store/MensagensMotor.h"
#include "store/MotorSqlite.h"
#include "store/ServidorConf.h"
#include "store/Conexao.h"
#include "store/Linha.h"

#include <QFile>
#include <QTest>
#include <arpa/inet.h>
#include <cstring>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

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

// A port of 127.0.0.1 that carries each connection to the test server's Unix socket: the
// server as a station reaches it over the network, without SSL.
class PonteTcp {
public:
    PonteTcp() {
        PQconninfoOption* opcoes = PQconninfoParse(qgetenv("VOZER_PG_TESTE").constData(), nullptr);
        QByteArray pasta, porta = "5432";
        for (const PQconninfoOption* o = opcoes; o && o->keyword; ++o) {
            if (qstrcmp(o->keyword, "host") == 0 && o->val) pasta = o->val;
            if (qstrcmp(o->keyword, "port") == 0 && o->val && *o->val) porta = o->val;
        }
        PQconninfoFree(opcoes);
        soquete_ = pasta + "/.s.PGSQL." + porta;
        escuta_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in endereco{};
        endereco.sin_family = AF_INET;
        endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t tamanho = sizeof endereco;
        if (bind(escuta_, reinterpret_cast<sockaddr*>(&endereco), tamanho) != 0 || listen(escuta_, 8) != 0 ||
            getsockname(escuta_, reinterpret_cast<sockaddr*>(&endereco), &tamanho) != 0)
            qFatal("a ponte TCP não abriu: %s", std::strerror(errno));
        porta_ = ntohs(endereco.sin_port);
        aceita_ = std::thread([this] {
            for (int cliente; (cliente = accept(escuta_, nullptr, nullptr)) >= 0;)
                ligacoes_.emplace_back([this, cliente] { Liga(cliente); });
        });
    }
    ~PonteTcp() {
        shutdown(escuta_, SHUT_RDWR);
        aceita_.join();
        close(escuta_);
        for (std::thread& ligacao : ligacoes_) ligacao.join();
    }
    int Porta() const { return porta_; }

private:
    void Liga(int cliente) const {
        const int servidor = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un endereco{};
        endereco.sun_family = AF_UNIX;
        std::strncpy(endereco.sun_path, soquete_.constData(), sizeof endereco.sun_path - 1);
        if (::connect(servidor, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) == 0) {
            pollfd lados[2] = {{cliente, POLLIN, 0}, {servidor, POLLIN, 0}};
            char bloco[16384];
            for (bool aberta = true; aberta && poll(lados, 2, -1) > 0;)
                for (int i = 0; i < 2 && aberta; ++i) {
                    if (!lados[i].revents) continue;
                    const ssize_t lidos = read(lados[i].fd, bloco, sizeof bloco);
                    aberta = lidos > 0 && write(lados[1 - i].fd, bloco, static_cast<size_t>(lidos)) == lidos;
                }
        }
        close(servidor);
        close(cliente);
    }

    QByteArray soquete_;
    int escuta_ = -1;
    int porta_ = 0;
    std::thread aceita_;
    std::vector<std::thread> ligacoes_;
};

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
        QTest::addColumn<QStringList>("trechos");
        const QStringList pgpass{"~/.pgpass", "PGPASSFILE"}, chave{"sslpassword", "0600"};
        QTest::newRow("palavra-chave") << "host=/tmp dbname=vesk user=vozer password=segredo" << pgpass;
        QTest::newRow("URI") << "postgresql://vozer:segredo@localhost/vesk" << pgpass;
        QTest::newRow("URI com parâmetro") << "postgresql://localhost/vesk?password=segredo" << pgpass;
        QTest::newRow("senha da chave") << "host=db.exemplo dbname=vesk sslkey=/k.key sslpassword=segredo" << chave;
        QTest::newRow("senha da chave na URI") << "postgresql://db.exemplo/vesk?sslpassword=segredo" << chave;
    }
    void senhaNoServidorConfRecusada() {
        QFETCH(QString, conexao);
        QFETCH(QStringList, trechos);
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
            for (const QString& trecho : trechos) QVERIFY2(MensagemDe(e).contains(trecho), e.what());
            QVERIFY2(!MensagemDe(e).contains("segredo"), e.what());
        }
        QVERIFY(!banco.Connected());
    }

    // What a servidor.conf gets for the server's identity: a Unix socket as it is, a TCP
    // server verify-full unless the file sets a mode, a weaker mode named in a warning.
    void segurancaDaConexao_data() {
        QTest::addColumn<QString>("conexao");
        QTest::addColumn<QString>("sslmode");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("socket") << "host=/run/postgresql dbname=vesk" << "" << "";
        QTest::newRow("socket abstrato") << "host=@vesk dbname=vesk" << "" << "";
        QTest::newRow("sem host") << "dbname=vesk" << "" << "";
        QTest::newRow("socket com disable") << "host=/tmp dbname=vesk sslmode=disable" << "" << "";
        QTest::newRow("TCP") << "host=db.exemplo dbname=vesk" << "verify-full" << "";
        QTest::newRow("loopback") << "host=127.0.0.1 port=5432 dbname=vesk" << "verify-full" << "";
        QTest::newRow("hostaddr") << "hostaddr=10.0.0.5 dbname=vesk" << "verify-full" << "";
        QTest::newRow("hostaddr com socket") << "host=/tmp hostaddr=10.0.0.5 dbname=vesk" << "verify-full" << "";
        QTest::newRow("socket e TCP") << "host=/tmp,db.exemplo dbname=vesk" << "verify-full" << "";
        QTest::newRow("URI") << "postgresql://db.exemplo/vesk" << "verify-full" << "";
        QTest::newRow("verify-ca") << "host=db.exemplo sslmode=verify-ca" << "" << "";
        QTest::newRow("verify-full") << "host=db.exemplo sslmode=verify-full" << "" << "";
        for (const char* modo : {"disable", "allow", "prefer", "require"})
            QTest::addRow("%s", modo) << QStringLiteral("host=db.exemplo dbname=vesk sslmode=%1").arg(modo) << ""
                                      << QStringLiteral("usa sslmode=%1: a identidade do servidor PostgreSQL não é conferida").arg(modo);
        QTest::newRow("URI com disable") << "postgresql://db.exemplo/vesk?sslmode=disable" << ""
                                         << "usa sslmode=disable: a identidade do servidor PostgreSQL não é conferida";
    }
    void segurancaDaConexao() {
        QFETCH(QString, conexao);
        QFETCH(QString, sslmode);
        QFETCH(QString, aviso);
        const SegurancaDoServidor seguranca = SegurancaDaConexao(conexao.toUtf8());
        QCOMPARE(QString::fromUtf8(seguranca.sslmode), sslmode);
        if (aviso.isEmpty()) QCOMPARE(seguranca.aviso, QString());
        else QVERIFY2(seguranca.aviso.contains(aviso) && seguranca.aviso.contains("verify-full"), qPrintable(seguranca.aviso));
    }

    void sessaoDaConexao_data() {
        QTest::addColumn<QString>("conexao");
        QTest::addColumn<QString>("sessao");
        QTest::newRow("um servidor") << "host=db.exemplo dbname=vesk" << "";
        QTest::newRow("um socket") << "host=/tmp dbname=vesk" << "";
        QTest::newRow("dois servidores") << "host=db1.exemplo,db2.exemplo dbname=vesk" << "read-write";
        QTest::newRow("dois sockets") << "host=/run/a,/run/b port=5432,5433" << "read-write";
        QTest::newRow("dois hostaddr") << "hostaddr=10.0.0.5,10.0.0.6 dbname=vesk" << "read-write";
        QTest::newRow("URI com dois servidores") << "postgresql://db1.exemplo,db2.exemplo:5433/vesk" << "read-write";
        QTest::newRow("escolha do arquivo") << "host=db1.exemplo,db2.exemplo target_session_attrs=any" << "";
    }
    void sessaoDaConexao() {
        QFETCH(QString, conexao);
        QFETCH(QString, sessao);
        QCOMPARE(QString::fromUtf8(SessaoDaConexao(conexao.toUtf8())), sessao);
    }

    // The real server through a TCP port that speaks no SSL: without sslmode the station
    // refuses it; with a weak mode set in servidor.conf it connects and the user is warned.
    void conexaoPorTcp_data() {
        QTest::addColumn<QString>("sslmode");
        QTest::addColumn<bool>("conecta");
        QTest::newRow("sem sslmode") << "" << false;
        QTest::newRow("require") << "sslmode=require" << false;
        QTest::newRow("prefer") << "sslmode=prefer" << true;
        QTest::newRow("disable") << "sslmode=disable" << true;
    }
    void conexaoPorTcp() {
        QFETCH(QString, sslmode);
        QFETCH(bool, conecta);
        EXIGE_MOTOR(MotorTeste::PostgreSQL);
        BaseTeste base(MotorTeste::PostgreSQL);
        const PonteTcp ponte;
        QTemporaryDir pasta;
        DefineServidor(pasta.path(), QStringLiteral("host=127.0.0.1 port=%1 user=postgres dbname=%2 %3")
                                         .arg(ponte.Porta()).arg(base.texto("SELECT current_database()"), sslmode));
        QStringList avisos;
        TDatabase banco(pasta.path());
        banco.AoAvisar([&](const QString& aviso) { avisos << aviso; });
        try {
            banco.Open();
            QVERIFY(conecta);
            QCOMPARE(Valor(banco, "SELECT 1"), QStringLiteral("1"));
            QCOMPARE(avisos.size(), 1);
            QVERIFY2(avisos[0].contains("usa " + sslmode + ":"), qPrintable(avisos[0]));
        } catch (const ErroBanco& e) {
            QVERIFY2(!conecta && MensagemDe(e).contains("SSL"), e.what());
            QVERIFY(avisos.isEmpty());
        }
    }

    // Nothing about the channel; the test server's superuser is warned of, as any is.
    void conexaoPorSocketSemAviso() {
        EXIGE_MOTOR(MotorTeste::PostgreSQL);
        BaseTeste base(MotorTeste::PostgreSQL);
        QStringList avisos;
        base.banco().AoAvisar([&](const QString& aviso) { avisos << aviso; });
        QCOMPARE(Valor(base.banco(), "SELECT 1"), QStringLiteral("1"));
        QCOMPARE(avisos.size(), 1);
        QVERIFY2(avisos[0].startsWith(QStringLiteral("Conectado ao PostgreSQL como \"postgres\", um superusuário")),
                 qPrintable(avisos[0]));
    }

    void conexaoParaMostrar_data() {
        QTest::addColumn<QString>("conexao");
        QTest::addColumn<QString>("mostrada");
        QTest::newRow("senhas") << "host=db.exemplo password=segredo dbname=vesk sslpassword='outro segredo'"
                                << "dbname=vesk host=db.exemplo";
        QTest::newRow("URI") << "postgresql://ponto:segredo@db.exemplo:5433/vesk?sslmode=disable"
                             << "user=ponto dbname=vesk host=db.exemplo port=5433 sslmode=disable";
        QTest::newRow("espaço e aspas") << "host=/tmp application_name='ponto d\\'a'" << "host=/tmp application_name='ponto d\\'a'";
    }
    void conexaoParaMostrar() {
        QFETCH(QString, conexao);
        QFETCH(QString, mostrada);
        QCOMPARE(ConexaoParaMostrar(conexao.toUtf8()), mostrada);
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
        QTest::newRow("restrição") << int(SQLITE_CONSTRAINT_UNIQUE) << "A gravação foi recusada por violar uma regra da tabela: ";
        QTest::newRow("guarda da estação") << int(SQLITE_CONSTRAINT_TRIGGER) << "texto do motor";
        QTest::newRow("outra causa") << int(SQLITE_ERROR) << "Erro da base de dados: ";
    }
    void errosDoMotorEmPortugues() {
        QFETCH(int, codigo);
        QFETCH(QString, inicio);
        const QString mensagem = MensagemSqlite(codigo, "texto do motor");
        QVERIFY2(mensagem.startsWith(inicio) && mensagem.endsWith("texto do motor"), qPrintable(mensagem));
    }
    void errosDoServidorEmPortugues_data() {
        QTest::addColumn<QByteArray>("sqlstate");
        QTest::addColumn<QString>("inicio");
        QTest::newRow("espera de bloqueio") << QByteArray("55P03") << "O tempo de espera pelo bloqueio";
        QTest::newRow("conexão encerrada") << QByteArray("57P01") << "A conexão com o servidor PostgreSQL foi perdida: ";
        QTest::newRow("sem permissão") << QByteArray("42501") << "O usuário da conexão não tem permissão para esta operação";
        QTest::newRow("chave repetida") << QByteArray("23505") << "A gravação foi recusada por violar uma regra da tabela: ";
        QTest::newRow("guarda da estação") << QByteArray("P0001") << "texto do servidor";
        QTest::newRow("outra causa") << QByteArray("42P01") << "Erro do servidor PostgreSQL: ";
    }
    void errosDoServidorEmPortugues() {
        QFETCH(QByteArray, sqlstate);
        QFETCH(QString, inicio);
        const QString mensagem = MensagemPostgres(sqlstate, "texto do servidor");
        QVERIFY2(mensagem.startsWith(inicio) && mensagem.endsWith("texto do servidor"), qPrintable(mensagem));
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
