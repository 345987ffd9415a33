// A PostgreSQL server of the test's own restarted twice while three station processes
// punch without pause, each with its queue: every punch is stored once, each station's in
// the order punched, the journal numbered without gaps and its chain intact.

#include "CenarioPonto.h"
#include "ExecucaoPrograma.h"
#include "ServidorPrivado.h"
#include "attendance/PontoComFila.h"
#include "record/FilaPontos.h"
#include "store/Conexao.h"

#include <QThread>
#include <QtTest>
#include <cstdio>

namespace {

constexpr int Batidas = 60;
constexpr int Estacoes = 3;

// The punch i of an employee: six slots a day, from 1 March 2024.
QDateTime MomentoDa(int i) { return QDateTime(QDate(2024, 3, 1).addDays(i / 6), QTime(8 + i % 6, i % 60)); }

// A station process: employee argumentos[0] punches Batidas times, 20 ms apart, through its
// queue file argumentos[1]; then sends what is left, for up to a minute. Exit 0 when every
// punch was stored or queued and the queue ended empty, nothing refused.
int BateComFila(TDatabase& banco, const QStringList& argumentos) {
    const int codigo = argumentos.at(0).toInt();
    const FilaPontos fila(argumentos.at(1));
    EstacaoCarregada estacao(banco);
    estacao.carrega();
    int naFila = 0, recusados = 0;
    for (int i = 0; i < Batidas; ++i) {
        TPonto ponto = PontoEm(codigo, i % 6, MomentoDa(i));
        const PontoRegistrado registrado =
            RegistraPontoComFila(banco, estacao.escala, estacao.usuarios.lista.get(), ponto, fila);
        if (registrado.destino == DestinoPonto::NaFila) ++naFila;
        if (registrado.destino == DestinoPonto::NaoGravado) {
            ++recusados;
            std::fprintf(stderr, "estação %d, batida %d: %s\n", codigo, i, qPrintable(registrado.falhas.join(" | ")));
        }
        QThread::msleep(20);
    }
    EnvioDaFila envio;
    for (int vez = 0; vez < 300; ++vez) {
        envio = EnviaFila(banco, estacao.escala, estacao.usuarios.lista.get(), fila);
        if (envio.pendentes == 0 && !envio.parada) break;
        QThread::msleep(200);
    }
    std::printf("estação %d: %d batidas, %d pela fila, %d recusadas, %d pendentes\n", codigo, Batidas, naFila, recusados,
                envio.pendentes);
    for (const PontoNaFila& ponto : fila.Todos())
        std::fprintf(stderr, "estação %d, na fila: %s %s\n", codigo, qPrintable(ponto.momento.toString(Qt::ISODate)),
                     qPrintable(QString(ponto.recusa).replace("\r\n", " ")));
    return recusados == 0 && envio.recusados == 0 && envio.pendentes == 0 && fila.Todos().isEmpty() ? 0 : 1;
}
const bool registrada = RegistraTarefa(QStringLiteral("bate-com-fila"), BateComFila);

}  // namespace

class TstFilaFalhas : public QObject {
    Q_OBJECT

private slots:
    void reinicioComEstacoesBatendo() {
        ServidorPrivado servidor;
        if (!servidor.Pronto()) {
            if (qEnvironmentVariableIsSet("CI")) QFAIL("o cluster de teste não iniciou");
            QSKIP("o cluster de teste não iniciou (PostgreSQL 15 ausente?)");
        }
        QTemporaryDir pasta, filas;
        DefineServidor(pasta.path(), servidor.Conexao());
        {
            TDatabase banco(pasta.path());
            CriaTabelasVesk(banco.conexao());
            std::array<DiaDoTurno, 7> dias;
            dias.fill(DiaDoTurno::Trabalho({HoraMs(8, 0), HoraMs(12, 0), HoraMs(14, 0), HoraMs(18, 0)}));
            AdicionaTurno(banco.conexao(), dias, std::nullopt, std::nullopt, std::nullopt);
            for (int codigo = 1; codigo <= Estacoes; ++codigo) AdicionaUsuario(banco.conexao(), Funcionario(codigo, 1));
        }
        QList<QStringList> argumentos;
        for (int codigo = 1; codigo <= Estacoes; ++codigo)
            argumentos << QStringList{QString::number(codigo), filas.filePath(QStringLiteral("fila-%1.sqlite").arg(codigo))};

        // the children start 1.5 s after the call and punch for about 2 s
        bool reiniciado = true;
        std::unique_ptr<QThread> reinicios(QThread::create([&] {
            QThread::msleep(2000);
            reiniciado = servidor.Reinicia();
            QThread::msleep(500);
            reiniciado = servidor.Reinicia() && reiniciado;
        }));
        reinicios->start();
        const QList<int> codigos = ExecutaEmProcessos(QStringLiteral("bate-com-fila"), pasta.path(), argumentos);
        reinicios->wait();
        QVERIFY(reiniciado);
        QCOMPARE(codigos, QList<int>(Estacoes, 0));

        // each station's punches once, in the order punched; NSR 1, 2, 3 ...
        TDatabase banco(pasta.path());
        const auto r = banco.conexao().Consulta(
            QStringLiteral("SELECT NSR, COD_USUARIO, MARCACAO, DATA_HORA FROM DIARIO_PONTO WHERE TIPO = 7 ORDER BY NSR"));
        QCOMPARE(r->linhas, Estacoes * Batidas);
        QList<QStringList> porEstacao(Estacoes);
        for (int l = 0; l < r->linhas; ++l) {
            QCOMPARE(TextoDoValor(*r, l, 0).toInt(), l + 1);
            porEstacao[TextoDoValor(*r, l, 1).toInt() - 1] << TextoDoValor(*r, l, 2) + QLatin1Char(' ') + TextoDoValor(*r, l, 3).left(19);
        }
        QStringList esperadas;
        for (int i = 0; i < Batidas; ++i) esperadas << QString::number(i % 6) + QLatin1Char(' ') + MomentoDa(i).toString(Qt::ISODate);
        for (const QStringList& batidas : porEstacao) QCOMPARE(batidas, esperadas);

        const Execucao verificacao = VeskAdmin({QStringLiteral("verificar"), pasta.path()});
        QVERIFY2(verificacao.codigo == 0, qPrintable(verificacao.saida + verificacao.erro));
    }
};

VOZER_TESTE_MAIN(TstFilaFalhas)
#include "tst_fila_falhas.moc"
