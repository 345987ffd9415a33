// A shift start on the shared server: 1,000 stations, one process and one connection each,
// every one punching once at a random moment of the same minute (or of the window given
// in seconds as the second argument) through SalvaPonto. Prints
// the latency percentiles, the throughput, the punches lost, and whether the journal's
// numbering and chain came out whole. Needs VOZER_PG_TESTE and a server that takes
// 1,000 connections more (see README.md).

#include "ConexaoBruta.h"
#include "Cadastros.h"
#include "data/EsquemaEstacao.h"
#include "data/EsquemaVesk.h"
#include "record/VerificacaoDiario.h"
#include "attendance/uPontos.h"
#include "settings/Relogio.h"
#include "store/Banco.h"
#include "store/Conexao.h"
#include "store/Linha.h"
#include "attendance/uUsuario.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <libpq-fe.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

void DormeAte(qint64 instante) {
    const qint64 falta = instante - QDateTime::currentMSecsSinceEpoch();
    if (falta > 0) QThread::msleep(static_cast<unsigned long>(falta));
}

// One station: connects, waits for its moment, punches, keeps the connection until the
// minute ends. Appends "codigo microseconds ok" to the results file.
int Estacao(const QStringList& a) {
    const QString pasta = a[0], resultados = a[1];
    const int codigo = a[2].toInt();
    const qint64 instante = a[3].toLongLong(), fim = a[4].toLongLong();
    TDatabase banco(pasta);
    banco.Open();
    Escala escala;
    UsuariosEstacao usuarios;
    CarregaTurnos(banco, escala);
    CarregaUsuarios(banco, escala, usuarios);
    DormeAte(instante);
    TPonto ponto = PontoEm(codigo, 0, Now());
    QElapsedTimer relogio;
    relogio.start();
    const bool ok = SalvaPonto(banco, escala, usuarios.lista.get(), ponto).gravado;
    const qint64 micros = relogio.nsecsElapsed() / 1000;
    QFile arquivo(resultados);
    if (arquivo.open(QIODevice::Append)) arquivo.write(QStringLiteral("%1 %2 %3\n").arg(codigo).arg(micros).arg(ok ? 1 : 0).toLatin1());
    arquivo.close();
    DormeAte(fim);
    return ok ? 0 : 1;
}

double Percentil(std::vector<qint64> valores, double p) {
    if (valores.empty()) return 0;
    std::sort(valores.begin(), valores.end());
    return static_cast<double>(valores[std::min(valores.size() - 1, static_cast<size_t>(p * static_cast<double>(valores.size())))]);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList argumentos = app.arguments();
    if (argumentos.value(1) == QStringLiteral("--estacao")) return Estacao(argumentos.mid(2));

    const int estacoes = argumentos.value(1, QStringLiteral("1000")).toInt();
    const int janelaMs = argumentos.value(2, QStringLiteral("60")).toInt() * 1000;  // the punches fall in this window
    const QByteArray administrativa = qgetenv("VOZER_PG_TESTE");
    if (administrativa.isEmpty()) {
        std::fprintf(stderr, "Defina VOZER_PG_TESTE (um servidor que aceite %d conexões a mais).\n", estacoes);
        return 2;
    }
    const QByteArray banco = "vozer_escala_" + QByteArray::number(QCoreApplication::applicationPid());
    pg_conn* admin = ConectaPg(administrativa);
    ExecutaPg(admin, "CREATE DATABASE " + banco);
    QTemporaryDir pasta;
    DefineServidor(pasta.path(), QString::fromUtf8(administrativa + " dbname=" + banco));
    TDatabase estacao(pasta.path());
    Conexao& conexao = estacao.conexao();
    CriaTabelasVesk(conexao);
    AdicionaTurnoComercial(conexao);
    TransacaoCadastro(conexao, [&] {
        for (int codigo = 1; codigo <= estacoes; ++codigo) {
            TUsuario u;
            u.Codigo = codigo;
            u.Login = QStringLiteral("u%1").arg(codigo);
            u.Nome = QStringLiteral("FUNCIONARIO %1").arg(codigo);
            u.Categoria = 0;
            u.Tipo = 1;
            u.Turno = 1;
            AdicionaUsuario(conexao, u);
        }
    });
    GaranteEsquemaEstacao(conexao);
    estacao.Close();

    const QString resultados = pasta.filePath(QStringLiteral("resultados.txt"));
    const qint64 inicio = QDateTime::currentMSecsSinceEpoch() + 20000 + estacoes * 15;  // all connected first
    const qint64 fim = inicio + janelaMs + 5000;
    std::vector<pid_t> filhos;
    for (int codigo = 1; codigo <= estacoes; ++codigo) {
        const qint64 instante = inicio + QRandomGenerator::global()->bounded(janelaMs);
        const QList<QByteArray> args{argv[0], "--estacao", pasta.path().toLocal8Bit(), resultados.toLocal8Bit(),
                                     QByteArray::number(codigo), QByteArray::number(instante), QByteArray::number(fim)};
        std::vector<char*> ponteiros;
        for (const QByteArray& a : args) ponteiros.push_back(const_cast<char*>(a.constData()));
        ponteiros.push_back(nullptr);
        pid_t filho = 0;
        if (posix_spawn(&filho, argv[0], nullptr, nullptr, ponteiros.data(), environ) == 0) filhos.push_back(filho);
    }
    int falhas = 0;
    for (pid_t filho : filhos) {
        int estado = 0;
        waitpid(filho, &estado, 0);
        if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) ++falhas;
    }

    std::vector<qint64> latencias;
    QFile arquivo(resultados);
    if (arquivo.open(QIODevice::ReadOnly))
        for (const QByteArray& linha : arquivo.readAll().split('\n'))
            if (const QList<QByteArray> campos = linha.split(' '); campos.size() == 3 && campos[2] == "1")
                latencias.push_back(campos[1].toLongLong());
    const std::unique_ptr<Conexao> depois = AbreConexao(pasta.path());
    const auto contagens = depois->Consulta(
        QStringLiteral("SELECT (SELECT COUNT(*) FROM PONTOS), (SELECT COUNT(*) FROM DIARIO_PONTO), (SELECT COUNT(DISTINCT "
                       "NSR) FROM DIARIO_PONTO), (SELECT MAX(NSR) FROM DIARIO_PONTO)"));
    const Linha contagem(*contagens, 0);
    const ResultadoVerificacao verificacao = VerificaDiario(*depois);
    std::printf("estações: %d (processos iniciados %zu), marcações gravadas: %zu, perdidas: %d\n", estacoes, filhos.size(),
                latencias.size(), estacoes - static_cast<int>(latencias.size()));
    std::printf("latência de SalvaPonto: p50 %.1f ms, p99 %.1f ms, máxima %.1f ms\n", Percentil(latencias, 0.5) / 1000,
                Percentil(latencias, 0.99) / 1000, Percentil(latencias, 1.0) / 1000);
    std::printf("vazão: %.1f marcações/s pedidas em %d s (processos com falha: %d)\n",
                static_cast<double>(latencias.size()) * 1000.0 / janelaMs, janelaMs / 1000, falhas);
    std::printf("PONTOS: %lld linhas; DIARIO_PONTO: %lld linhas, %lld NSR distintos, último NSR %lld; verificação: %s\n",
                contagem.Inteiro(0), contagem.Inteiro(1), contagem.Inteiro(2), contagem.Inteiro(3),
                verificacao.quebra.isEmpty() ? "íntegro" : qPrintable(verificacao.quebra));
    ExecutaPg(admin, "DROP DATABASE IF EXISTS " + banco + " WITH (FORCE)");
    PQfinish(admin);
    return verificacao.quebra.isEmpty() && falhas == 0 ? 0 : 1;
}
