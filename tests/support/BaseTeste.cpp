/*
 * Gives each test a throwaway database and lets tests run work in several processes at once.
 * BaseTeste makes a temporary folder, sets up either an SQLite base or a newly created PostgreSQL
 * database for it, and opens two TDatabase objects on that folder; its destructor closes them and
 * drops the server database. For parallel work, RegistraTarefa stores named functions,
 * ExecutaEmProcessos starts this same executable once per argument list, and ExecutaTarefaPedida,
 * in the child, looks the name up and runs it. The children share a start instant through an
 * environment variable.
 */
#include "BaseTeste.h"

#include "settings/Erro.h"
#include "settings/uFormatos.h"
#include "store/Conexao.h"
#include "store/Linha.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QThread>
#include <QProcess>
#include <QRandomGenerator>
#include <libpq-fe.h>

namespace {

QByteArray ConexaoAdministrativa() { return qgetenv("VOZER_PG_TESTE"); }

// Runs one statement on the admin database of the test server.
void ExecutaNoServidor(const QByteArray& sql) {
    // Each statement gets its own connection, outside any transaction block, where PostgreSQL
    // refuses CREATE DATABASE and DROP DATABASE.
    PGconn* servidor = PQconnectdb(ConexaoAdministrativa().constData());
    QString erro;
    if (PQstatus(servidor) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish, which is due
        // even after a failed connect.
        erro = QString::fromUtf8(PQerrorMessage(servidor));
    } else {
        PGresult* resultado = PQexec(servidor, sql.constData());
        if (PQresultStatus(resultado) != PGRES_COMMAND_OK) erro = QString::fromUtf8(PQresultErrorMessage(resultado));
        PQclear(resultado);
    }
    PQfinish(servidor);
    if (!erro.isEmpty()) throw Erro(QStringLiteral("Servidor de teste: %1 (%2)").arg(erro.trimmed(), QString::fromUtf8(sql)));
}

// Quotes a value for a libpq connection string. Backslashes are doubled first; the other way
// round, those added before quotes would be doubled too. For example, a'b becomes 'a\'b'.
QString ValorConexao(const char* valor) {
    QString texto = QString::fromUtf8(valor);
    texto.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + texto + QLatin1Char('\'');
}

int ProximoNumero() {
    static int numero = 0;
    return ++numero;
}

// A static inside the function is built on first use, so registrations made while other source
// files initialise their globals find it ready.
QHash<QString, Tarefa>& Tarefas() {
    static QHash<QString, Tarefa> tarefas;
    return tarefas;
}

const char* const OpcaoTarefa = "--tarefa-vozer";
const char* const VariavelInicio = "VOZER_TAREFA_INICIO";  // instant (ms since the epoch) the children start
constexpr qint64 EsperaPelosOutrosMs = 1500;

}  // namespace

const QList<MotorTeste>& Motores() {
    static const QList<MotorTeste> motores{MotorTeste::SQLite, MotorTeste::PostgreSQL};
    return motores;
}

QString NomeDoMotor(MotorTeste motor) {
    return motor == MotorTeste::SQLite ? QStringLiteral("sqlite") : QStringLiteral("postgresql");
}

void AdicionaColunaMotor() { QTest::addColumn<MotorTeste>("motor"); }

void AdicionaMotores() {
    AdicionaColunaMotor();
    for (MotorTeste motor : Motores()) QTest::newRow(qPrintable(NomeDoMotor(motor))) << motor;
}

// The motor column must be declared first. The returned row lets the caller append the values of
// further columns.
QTestData& LinhaMotor(MotorTeste motor, const QString& caso) {
    return QTest::newRow(qPrintable(NomeDoMotor(motor) + QStringLiteral(": ") + caso)) << motor;
}

bool MotorDisponivel(MotorTeste motor) {
    return motor == MotorTeste::SQLite || !ConexaoAdministrativa().isEmpty();
}

// Rebuilds the administrative connection string with another database: host=localhost dbname=x
// becomes host='localhost' dbname='banco' when banco is "banco".
QString ConexaoComBanco(const QString& banco) {
    char* erro = nullptr;
    PQconninfoOption* opcoes = PQconninfoParse(ConexaoAdministrativa().constData(), &erro);
    if (!opcoes) {
        PQfreemem(erro);
        throw Erro(QStringLiteral("VOZER_PG_TESTE não é uma conexão válida."));
    }
    QStringList partes;
    // The array ends at a null keyword; options without a value are left out.
    for (const PQconninfoOption* opcao = opcoes; opcao->keyword; ++opcao)
        if (opcao->val && *opcao->val && qstrcmp(opcao->keyword, "dbname") != 0)
            partes << QString::fromUtf8(opcao->keyword) + QLatin1Char('=') + ValorConexao(opcao->val);
    PQconninfoFree(opcoes);
    partes << QStringLiteral("dbname=") + ValorConexao(banco.toUtf8().constData());
    return partes.join(QLatin1Char(' '));
}

BaseTeste::BaseTeste(MotorTeste motor) : motor_(motor) {
    if (!pasta_.isValid()) throw Erro(QStringLiteral("Não foi possível criar a pasta temporária de teste."));
    if (motor == MotorTeste::SQLite) {
        CriaBaseSqlite(pasta());
    } else {
        // Process id, counter and eight hex digits keep names apart between runs and within one,
        // as in vozer_teste_4321_1_000000ab.
        banco_ = QStringLiteral("vozer_teste_%1_%2_%3")
                     .arg(QCoreApplication::applicationPid())
                     .arg(ProximoNumero())
                     .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        ExecutaNoServidor("CREATE DATABASE " + banco_.toUtf8());
        conexao_ = ConexaoComBanco(banco_);
        DefineServidor(pasta(), conexao_);
    }
    daPasta_.DefinePasta(pasta());
    propria_.DefinePasta(pasta());
}

BaseTeste::~BaseTeste() {
    daPasta_.Close();
    propria_.Close();
    // The name is set only for PostgreSQL; an SQLite base needs no DROP.
    if (banco_.isEmpty()) return;
    try {
        // FORCE ends sessions still open on the database, which would otherwise make the DROP
        // fail.
        ExecutaNoServidor("DROP DATABASE IF EXISTS " + banco_.toUtf8() + " WITH (FORCE)");
    } catch (const std::exception& e) {
        // An exception leaving a destructor would terminate the program, so the failure is only
        // logged.
        qWarning("%s", e.what());
    }
}

Conexao& BaseTeste::conexao() { return daPasta_.conexao(); }

// Uses propria_, not the daPasta_ object behind conexao().
void BaseTeste::executa(const QString& sql, const Parametros& valores) { propria_.conexao().Executa(sql, valores); }

QString BaseTeste::texto(const QString& sql, const Parametros& valores) {
    const auto resultado = propria_.conexao().Consulta(sql, valores);
    return resultado->linhas == 0 ? QString() : TextoDoValor(*resultado, 0, 0);
}

QString TextoDoValor(const ResultadoConsulta& resultado, int linha, int coluna) {
    const Linha valores(resultado, linha);
    // NULL has to be ruled out before the typed reads below, as the time is dereferenced
    // unchecked.
    if (valores.Nulo(coluna)) return {};
    switch (resultado.colunas[static_cast<size_t>(coluna)].tipo) {
    case TipoCampo::Data: return DateToStr(valores.Data(coluna));
    case TipoCampo::Hora: return TimeToStr(*valores.Hora(coluna));
    case TipoCampo::Logico: return valores.Logico(coluna) ? QStringLiteral("True") : QStringLiteral("False");
    default: return valores.Texto(coluna);
    }
}

// Returning true lets a namespace-scope constant do the registering before main. A repeated name
// replaces the earlier task.
bool RegistraTarefa(const QString& nome, Tarefa tarefa) {
    Tarefas().insert(nome, std::move(tarefa));
    return true;
}

QList<int> ExecutaEmProcessos(const QString& tarefa, const QString& pasta, const QList<QStringList>& argumentosDeCada) {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QString::fromLatin1(VariavelInicio),
                    QString::number(QDateTime::currentMSecsSinceEpoch() + EsperaPelosOutrosMs));
    std::vector<std::unique_ptr<QProcess>> filhos;
    for (const QStringList& argumentos : argumentosDeCada) {
        auto filho = std::make_unique<QProcess>();
        filho->setProcessChannelMode(QProcess::ForwardedChannels);
        filho->setProcessEnvironment(ambiente);
        // ExecutaTarefaPedida relies on this order: option, task, folder, then the task's own
        // arguments from argv[4].
        filho->start(QCoreApplication::applicationFilePath(),
                     QStringList{QString::fromLatin1(OpcaoTarefa), tarefa, pasta} + argumentos);
        filhos.push_back(std::move(filho));
    }
    QList<int> codigos;
    // Waiting begins only after all children were started, so they overlap. The codes keep the
    // order of the argument lists.
    for (auto& filho : filhos) {
        const bool terminou = filho->waitForFinished(300000);
        if (!terminou) filho->kill();
        // A child that crashed, timed out after 300000 ms or never started yields -1, as its exit
        // code means nothing.
        codigos << (terminou && filho->exitStatus() == QProcess::NormalExit ? filho->exitCode() : -1);
    }
    return codigos;
}

// Returns -1 when the command line asks for no task; otherwise the task's result, 2 for an unknown
// name or 3 for an exception.
int ExecutaTarefaPedida(int argc, char** argv) {
    if (argc < 4 || qstrcmp(argv[1], OpcaoTarefa) != 0) return -1;
    QCoreApplication app(argc, argv);
    const QStringList argumentos = app.arguments().mid(4);
    const auto tarefa = Tarefas().constFind(QString::fromLocal8Bit(argv[2]));
    if (tarefa == Tarefas().constEnd()) {
        fprintf(stderr, "Tarefa desconhecida: %s\n", argv[2]);
        return 2;
    }
    TDatabase banco(QString::fromLocal8Bit(argv[3]));
    const qint64 inicio = qEnvironmentVariable(VariavelInicio).toLongLong();
    // A child that is already late, or has no start instant set, gets 0 here and begins at once.
    QThread::msleep(static_cast<unsigned long>(qMax<qint64>(0, inicio - QDateTime::currentMSecsSinceEpoch())));
    try {
        return (*tarefa)(banco, argumentos);
    } catch (const std::exception& e) {
        fprintf(stderr, "Tarefa %s: %s\n", argv[2], e.what());
        return 3;
    }
}
