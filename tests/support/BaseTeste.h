#pragma once

// A temporary data folder for a database test, on either back end:
//  - SQLite: a temporary folder holding an empty vesk.sqlite;
//  - PostgreSQL: a fresh database on the server of VOZER_PG_TESTE (a libpq connection
//    string to its admin database) and a temporary folder whose servidor.conf points at it.
// banco() is the folder's database for the code under test, left closed, so that the code
// opens it as the station does.
//
//     void TesteX::caso_data() { AdicionaMotores(); }
//     void TesteX::caso() {
//         BASE_TESTE(base);            // fetches "motor", skips PostgreSQL without a server
//         base.executa("CREATE TABLE ...");
//         base.executa("INSERT INTO FERIADOS (DATA) VALUES ($1)", {ParamData(dia)});
//         ...
//     }
//
// Without VOZER_PG_TESTE the PostgreSQL rows are skipped, except under CI (variable CI
// set), where they fail.

#include "store/Banco.h"
#include "store/Parametros.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

struct ResultadoConsulta;

enum class MotorTeste { SQLite, PostgreSQL };
Q_DECLARE_METATYPE(MotorTeste)

const QList<MotorTeste>& Motores();
QString NomeDoMotor(MotorTeste motor);  // "sqlite", "postgresql"

// In a _data function: the column "motor" (call before the other addColumn) ...
void AdicionaColunaMotor();
// ... and, with the column added, the rows "sqlite" and "postgresql" when nothing else is
// wanted: AdicionaMotores() does both.
void AdicionaMotores();
// A row "<motor>: <caso>" with "motor" filled; stream the other columns into it:
//     for (MotorTeste m : Motores()) LinhaMotor(m, "virada do ano") << datas << esperado;
QTestData& LinhaMotor(MotorTeste motor, const QString& caso);

// Whether the back end can be used here (PostgreSQL needs VOZER_PG_TESTE).
bool MotorDisponivel(MotorTeste motor);

#define EXIGE_MOTOR(motor)                                                                   \
    do {                                                                                     \
        if (!MotorDisponivel(motor)) {                                                       \
            if (qEnvironmentVariableIsSet("CI"))                                             \
                QFAIL("VOZER_PG_TESTE não está definida: o PostgreSQL é obrigatório no CI"); \
            QSKIP("PostgreSQL de teste indisponível: defina VOZER_PG_TESTE");                \
        }                                                                                    \
    } while (false)

// Fetches the column "motor", skips when it cannot run, and makes the fixture `nome`.
#define BASE_TESTE(nome)            \
    QFETCH(MotorTeste, motor);      \
    EXIGE_MOTOR(motor);             \
    BaseTeste nome(motor)

class BaseTeste {
public:
    explicit BaseTeste(MotorTeste motor);
    ~BaseTeste();
    BaseTeste(const BaseTeste&) = delete;
    BaseTeste& operator=(const BaseTeste&) = delete;

    MotorTeste motor() const { return motor_; }
    QString pasta() const { return pasta_.path(); }
    // PostgreSQL: the libpq connection string of the test database (what servidor.conf holds).
    QString conexaoServidor() const { return conexao_; }

    // The folder's database for the code under test, and its connection (opened on first use).
    TDatabase& banco() { return daPasta_; }
    Conexao& conexao();

    // Runs a statement, as the back end takes it, on a connection of the fixture's own,
    // leaving banco() as it is.
    void executa(const QString& sql, const Parametros& valores = {});
    // The first column of the first row of a SELECT as TextoDoValor gives it (empty when
    // there is no row).
    QString texto(const QString& sql, const Parametros& valores = {});

private:
    MotorTeste motor_;
    QTemporaryDir pasta_;
    QString banco_;    // PostgreSQL database name
    QString conexao_;  // PostgreSQL connection string to it
    TDatabase daPasta_;
    TDatabase propria_;
};

// A value of a result as text (empty for a NULL): a date "dd/MM/yyyy", a time "HH:mm:ss", a
// flag "True"/"False", anything else as the back end gave it.
QString TextoDoValor(const ResultadoConsulta& resultado, int linha, int coluna);

// Connection string of VOZER_PG_TESTE with another database name.
QString ConexaoComBanco(const QString& banco);

// Concurrency tests: runs a task in several processes of the test binary at once, one per
// list of arguments, and returns their exit codes (-1 for a crash or a hang). The children
// start the task together, about a second after the call. The test's main must be
// VOZER_TESTE_MAIN(Classe) (in place of QTEST_MAIN), and the task registered at namespace
// scope:
//     const bool registrada = RegistraTarefa("bate-ponto", [](TDatabase& banco, const QStringList& args) { ...; return 0; });
// In the child, the task gets a database (closed) on the folder `pasta`; an error leaving
// the task is printed and gives the exit code 3.
using Tarefa = std::function<int(TDatabase& banco, const QStringList& argumentos)>;
bool RegistraTarefa(const QString& nome, Tarefa tarefa);
QList<int> ExecutaEmProcessos(const QString& tarefa, const QString& pasta, const QList<QStringList>& argumentosDeCada);
// Runs the task named on the command line, if any; returns -1 when there is none.
int ExecutaTarefaPedida(int argc, char** argv);

#define VOZER_TESTE_MAIN(Classe)                                     \
    int main(int argc, char** argv) {                                \
        if (const int codigo = ExecutaTarefaPedida(argc, argv); codigo >= 0) return codigo; \
        QCoreApplication app(argc, argv);                            \
        Classe teste;                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                   \
        return QTest::qExec(&teste, argc, argv);                     \
    }
