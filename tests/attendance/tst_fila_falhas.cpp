// A PostgreSQL server of the test's own goes away while station processes punch, each
// with its queue: restarted twice in quick succession, stopped for two minutes, or a
// primary killed and its synchronous standby promoted. Every punch is stored once, each
// station's in the order punched, those that waited in a queue flagged off-line and made
// within 30 s of the database's return, the journal numbered without gaps and its chain
// intact, and PONTOS holds what an on-line run of the same punches gives.

#include "CenarioPonto.h"
#include "ExecucaoPrograma.h"
#include "ServidorPrivado.h"
#include "SessaoPostgres.h"
#include "attendance/PontoComFila.h"
#include "record/FilaPontos.h"
#include "store/Conexao.h"

#include <QThread>
#include <QtTest>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

// The punch i of an employee: six slots a day, from 1 March 2024.
QDateTime MomentoDa(int i) { return QDateTime(QDate(2024, 3, 1).addDays(i / 6), QTime(8 + i % 6, i % 60)); }

// A station process: employee argumentos[0] punches argumentos[2] times, argumentos[3] ms
// apart, through its queue file argumentos[1], and writes a line "number ms-since-epoch" for
// each punch that went to the queue into argumentos[4]; then sends what is left, for up to a
// minute. Exit 0 when every punch was stored or queued and the queue ended empty, nothing
// refused.
int BateComFila(TDatabase& banco, const QStringList& argumentos) {
    const int codigo = argumentos.at(0).toInt();
    const FilaPontos fila(argumentos.at(1));
    const int batidas = argumentos.at(2).toInt();
    const unsigned long intervalo = argumentos.at(3).toULong();
    EstacaoCarregada estacao(banco);
    estacao.carrega();
    QStringList naFila;
    int recusados = 0;
    for (int i = 0; i < batidas; ++i) {
        TPonto ponto = PontoEm(codigo, i % 6, MomentoDa(i));
        const PontoRegistrado registrado =
            RegistraPontoComFila(banco, estacao.escala, estacao.usuarios.lista.get(), ponto, fila);
        if (registrado.destino == DestinoPonto::NaFila)
            naFila << QStringLiteral("%1 %2").arg(i).arg(QDateTime::currentMSecsSinceEpoch());
        if (registrado.destino == DestinoPonto::NaoGravado) {
            ++recusados;
            std::fprintf(stderr, "estação %d, batida %d: %s\n", codigo, i, qPrintable(registrado.falhas.join(" | ")));
        }
        QThread::msleep(intervalo);
    }
    EnvioDaFila envio;
    for (int vez = 0; vez < 300; ++vez) {
        envio = EnviaFila(banco, estacao.escala, estacao.usuarios.lista.get(), fila);
        if (envio.pendentes == 0 && !envio.parada) break;
        QThread::msleep(200);
    }
    QFile registro(argumentos.at(4));
    if (!registro.open(QIODevice::WriteOnly) || registro.write(naFila.join(QLatin1Char('\n')).toLatin1()) < 0) return 4;
    std::printf("estação %d: %d batidas, %lld pela fila, %d recusadas, %d pendentes\n", codigo, batidas, naFila.size(),
                recusados, envio.pendentes);
    for (const PontoNaFila& ponto : fila.Todos())
        std::fprintf(stderr, "estação %d, na fila: %s %s\n", codigo, qPrintable(ponto.momento.toString(Qt::ISODate)),
                     qPrintable(QString(ponto.recusa).replace("\r\n", " ")));
    return recusados == 0 && envio.recusados == 0 && envio.pendentes == 0 && fila.Todos().isEmpty() ? 0 : 1;
}
const bool registrada = RegistraTarefa(QStringLiteral("bate-com-fila"), BateComFila);

// The commercial shift and employees 1..estacoes, one per station.
void PreparaBase(const QString& pasta, int estacoes) {
    TDatabase banco(pasta);
    CriaTabelasVesk(banco.conexao());
    std::array<DiaDoTurno, 7> dias;
    dias.fill(DiaDoTurno::Trabalho({HoraMs(8, 0), HoraMs(12, 0), HoraMs(14, 0), HoraMs(18, 0)}));
    AdicionaTurno(banco.conexao(), dias, std::nullopt, std::nullopt, std::nullopt);
    for (int codigo = 1; codigo <= estacoes; ++codigo) AdicionaUsuario(banco.conexao(), Funcionario(codigo, 1));
}

// Every row of PONTOS, one text per row, in employee and day order.
QStringList LinhasDePontos(TDatabase& banco) {
    const auto r = banco.conexao().Consulta(QStringLiteral("SELECT * FROM PONTOS ORDER BY COD_USUARIO, DATA"));
    QStringList linhas;
    for (int l = 0; l < r->linhas; ++l) {
        QStringList valores;
        for (int c = 0; c < static_cast<int>(r->colunas.size()); ++c) valores << TextoDoValor(*r, l, c);
        linhas << valores.join(QLatin1Char('|'));
    }
    return linhas;
}

// The same punches, one after another, through SalvaPonto on a database of the server
// that never goes away.
QStringList PontosEmLinha(const ServidorPrivado& servidor, int estacoes, int batidas) {
    SessaoPostgres(servidor.Conexao()).Executa(QStringLiteral("CREATE DATABASE em_linha"));
    QTemporaryDir pasta;
    DefineServidor(pasta.path(), QString(servidor.Conexao()).replace(QStringLiteral("dbname=postgres"),
                                                                     QStringLiteral("dbname=em_linha")));
    PreparaBase(pasta.path(), estacoes);
    TDatabase banco(pasta.path());
    EstacaoCarregada estacao(banco);
    estacao.carrega();
    for (int codigo = 1; codigo <= estacoes; ++codigo)
        for (int i = 0; i < batidas; ++i) {
            TPonto ponto = PontoEm(codigo, i % 6, MomentoDa(i));
            if (!SalvaPonto(banco, estacao.escala, estacao.usuarios.lista.get(), ponto).gravado) return {};
        }
    return LinhasDePontos(banco);
}

// The test's servers: a primary, with a synchronous standby when the case asks for one,
// named first in servidor.conf so that the stations must pass over it while it only reads.
struct Servidores {
    ServidorPrivado primario;
    std::optional<ServidorPrivado> reserva;

    explicit Servidores(bool comReserva) {
        if (comReserva && primario.Pronto()) reserva.emplace(ReservaDe{primario});
    }
    bool Prontos() const { return primario.Pronto() && (!reserva || reserva->Pronto()); }
    QString Conexao() const {
        if (!reserva) return primario.Conexao();
        return QStringLiteral("host=%1,%2 port=5432,5432 user=postgres dbname=postgres").arg(reserva->Pasta(), primario.Pasta());
    }
    // The one that takes writes at the end.
    const ServidorPrivado& Vivo() const { return reserva ? *reserva : primario; }
};

// What the case does to the servers while the stations punch; answers when the database
// took writes again (ms since the epoch), 0 when a step failed.
using Queda = std::function<qint64(Servidores&)>;

qint64 Agora() { return QDateTime::currentMSecsSinceEpoch(); }

}  // namespace

Q_DECLARE_METATYPE(Queda)

class TstFilaFalhas : public QObject {
    Q_OBJECT

private slots:
    void servidorCaiComEstacoesBatendo_data() {
        QTest::addColumn<bool>("comReserva");
        QTest::addColumn<int>("estacoes");
        QTest::addColumn<int>("batidas");
        QTest::addColumn<int>("intervaloMs");
        QTest::addColumn<Queda>("queda");
        QTest::addColumn<int>("minimoPelaFila");
        // the children start about 1 s after the call
        QTest::newRow("dois reinícios seguidos, 3 estações batendo sem pausa")
            << false << 3 << 60 << 20 << Queda([](Servidores& s) -> qint64 {
                   QThread::msleep(2000);
                   const bool primeiro = s.primario.Reinicia();
                   QThread::msleep(500);
                   return s.primario.Reinicia() && primeiro ? Agora() : 0;
               }) << 0;
        QTest::newRow("parado por 2 minutos, 4 estações batendo a cada 2 s")
            << false << 4 << 75 << 2000 << Queda([](Servidores& s) -> qint64 {
                   QThread::msleep(8000);
                   const bool parou = s.primario.Para();
                   QThread::msleep(120000);
                   return s.primario.Inicia() && parou ? Agora() : 0;
               }) << 4 * 50;
        QTest::newRow("primário derrubado e reserva promovida, 8 estações batendo a cada 0,5 s")
            << true << 8 << 40 << 500 << Queda([](Servidores& s) -> qint64 {
                   QThread::msleep(6000);
                   const bool caiu = s.primario.Derruba();
                   QThread::msleep(4000);
                   return s.reserva->Promove() && caiu ? Agora() : 0;
               }) << 8 * 4;
    }

    void servidorCaiComEstacoesBatendo() {
        QFETCH(bool, comReserva);
        QFETCH(int, estacoes);
        QFETCH(int, batidas);
        QFETCH(int, intervaloMs);
        QFETCH(Queda, queda);
        QFETCH(int, minimoPelaFila);
        Servidores servidores(comReserva);
        if (!servidores.Prontos()) {
            if (qEnvironmentVariableIsSet("CI")) QFAIL("o cluster de teste não iniciou");
            QSKIP("o cluster de teste não iniciou (PostgreSQL 15 ausente?)");
        }
        QTemporaryDir pasta, filas;
        DefineServidor(pasta.path(), servidores.Conexao());
        PreparaBase(pasta.path(), estacoes);
        QList<QStringList> argumentos;
        for (int codigo = 1; codigo <= estacoes; ++codigo)
            argumentos << QStringList{QString::number(codigo), filas.filePath(QStringLiteral("fila-%1.sqlite").arg(codigo)),
                                      QString::number(batidas), QString::number(intervaloMs),
                                      filas.filePath(QStringLiteral("offline-%1.txt").arg(codigo))};

        qint64 volta = 0;
        std::unique_ptr<QThread> quedas(QThread::create([&] { volta = queda(servidores); }));
        quedas->start();
        const QList<int> codigos = ExecutaEmProcessos(QStringLiteral("bate-com-fila"), pasta.path(), argumentos);
        quedas->wait();
        QVERIFY(volta > 0);
        QCOMPARE(codigos, QList<int>(estacoes, 0));

        // each station's punches once, in the order punched, NSR 1, 2, 3 ..., off-line
        // exactly those that waited in its queue
        TDatabase banco(pasta.path());
        const auto r = banco.conexao().Consulta(QStringLiteral(
            "SELECT NSR, COD_USUARIO, MARCACAO, DATA_HORA, OFFLINE FROM DIARIO_PONTO WHERE TIPO = 7 ORDER BY NSR"));
        QCOMPARE(r->linhas, estacoes * batidas);
        QList<QStringList> porEstacao(estacoes), offlinePorEstacao(estacoes);
        for (int l = 0; l < r->linhas; ++l) {
            QCOMPARE(TextoDoValor(*r, l, 0).toInt(), l + 1);
            const int estacao = TextoDoValor(*r, l, 1).toInt() - 1;
            if (TextoDoValor(*r, l, 4) == QLatin1String("1")) offlinePorEstacao[estacao] << QString::number(porEstacao[estacao].size());
            porEstacao[estacao] << TextoDoValor(*r, l, 2) + QLatin1Char(' ') + TextoDoValor(*r, l, 3).left(19);
        }
        QStringList esperadas;
        for (int i = 0; i < batidas; ++i) esperadas << QString::number(i % 6) + QLatin1Char(' ') + MomentoDa(i).toString(Qt::ISODate);
        int offline = 0;
        for (int s = 0; s < estacoes; ++s) {
            QCOMPARE(porEstacao[s], esperadas);
            QFile registro(argumentos[s][4]);
            QVERIFY(registro.open(QIODevice::ReadOnly));
            QStringList naFila;
            for (const QByteArray& linha : registro.readAll().split('\n')) {
                if (linha.isEmpty()) continue;
                const QList<QByteArray> campos = linha.split(' ');
                naFila << QString::fromLatin1(campos.at(0));
                // the station was back on-line within 30 s of the database's return
                QVERIFY2(campos.at(1).toLongLong() < volta + 30000,
                         qPrintable(QStringLiteral("estação %1, batida %2 na fila %3 ms após a volta")
                                        .arg(s + 1)
                                        .arg(QString::fromLatin1(campos.at(0)))
                                        .arg(campos.at(1).toLongLong() - volta)));
            }
            QCOMPARE(offlinePorEstacao[s], naFila);
            offline += static_cast<int>(naFila.size());
        }
        qInfo("%d de %d batidas passaram pela fila", offline, estacoes * batidas);
        QVERIFY(offline >= minimoPelaFila);

        const Execucao verificacao = VeskAdmin({QStringLiteral("verificar"), pasta.path()});
        QVERIFY2(verificacao.codigo == 0, qPrintable(verificacao.saida + verificacao.erro));
        QCOMPARE(LinhasDePontos(banco), PontosEmLinha(servidores.Vivo(), estacoes, batidas));
    }
};

VOZER_TESTE_MAIN(TstFilaFalhas)
#include "tst_fila_falhas.moc"
