// A primary with a synchronous standby on this machine, named together in servidor.conf:
// the primary stops in the middle of the stations' punches and the standby is promoted.
// The stations follow the new primary by themselves, nothing stored is lost or doubled,
// and the journal stays whole and numbered without a gap.

#include "BaseTeste.h"
#include "EstacaoFalhas.h"
#include "ServidorPrivado.h"
#include "SessaoPostgres.h"
#include "attendance/PontoComFila.h"
#include "record/FilaPontos.h"
#include "record/VerificacaoDiario.h"
#include "store/Conexao.h"

#include <QElapsedTimer>
#include <QThread>
#include <memory>
#include <vector>

namespace {

constexpr int Estacoes = 8;
constexpr int PrazoDaTrocaMs = 30000;

// Station s punches its own days: 100 × round + s.
int DiaDe(int rodada, int estacao) { return 100 * rodada + estacao; }

}  // namespace

class TstFalhasReserva : public QObject {
    Q_OBJECT

private slots:
    void estacoesSeguemAReservaPromovida() {
        EXIGE_MOTOR(MotorTeste::PostgreSQL);
        ServidorPrivado primario;
        QVERIFY2(primario.Pronto(), "o primário de teste não iniciou");
        ServidorPrivado reserva(ReservaDe{primario});
        QVERIFY2(reserva.Pronto(), "a reserva síncrona de teste não iniciou");
        QTemporaryDir pasta;  // the standby named first: the stations must pass over it while it only reads
        EscreveServidorConf(pasta.path(), QStringLiteral("host=%1,%2 port=5432,5432 user=postgres dbname=postgres")
                                              .arg(reserva.Pasta(), primario.Pasta()));
        std::vector<std::unique_ptr<EstacaoFalhas>> estacoes;
        for (int s = 0; s < Estacoes; ++s)
            estacoes.push_back(std::make_unique<EstacaoFalhas>(
                pasta.path(), s == 0 ? EstacaoFalhas::Cadastro::Cria : EstacaoFalhas::Cadastro::Existente));

        MensagensRoteiro& caixas = estacoes.back()->caixas;  // the last script made answers every box
        auto rodada = [&](int n) {
            for (int s = 0; s < Estacoes; ++s) QVERIFY2(estacoes[s]->Bate(DiaDe(n, s)), qPrintable(PrimeiroErro(caixas)));
        };
        for (int n = 1; n <= 3; ++n) rodada(n);

        QVERIFY(primario.Derruba());
        for (int s = 0; s < Estacoes; ++s) {
            QVERIFY(!estacoes[s]->Bate(DiaDe(4, s)));  // no server takes writes: refused, not lost
            QVERIFY(!PrimeiroErro(caixas).isEmpty());
        }
        QVERIFY(reserva.Promove());
        QElapsedTimer desdeAPromocao;
        desdeAPromocao.start();
        for (int s = 0; s < Estacoes; ++s) {
            while (!estacoes[s]->Bate(DiaDe(5, s))) {
                caixas.limpa();
                QVERIFY2(desdeAPromocao.elapsed() < PrazoDaTrocaMs, "a estação não passou ao novo primário em 30 s");
                QThread::msleep(500);
            }
        }
        qInfo("todas as estações gravaram no novo primário %lld ms após a promoção", desdeAPromocao.elapsed());
        for (int n = 6; n <= 7; ++n) rodada(n);

        for (int s = 0; s < Estacoes; ++s) estacoes[s]->Confere(QStringLiteral("estação %1 na troca de primário").arg(s));
        const ResultadoVerificacao verificacao = VerificaDiario(estacoes[0]->banco.conexao());
        QCOMPARE(verificacao.quebra, QString());
        qint64 gravadas = 0;
        for (const auto& estacao : estacoes) gravadas += estacao->relatados.size();
        QCOMPARE(verificacao.registros, gravadas);
    }

    // A servidor.conf naming the standby alone: its refusal to write while it only reads
    // sends the punch to the station's queue, and the punch reaches the database once the
    // standby is promoted, flagged off-line.
    void reservaSoDeLeituraGuardaNaFila() {
        EXIGE_MOTOR(MotorTeste::PostgreSQL);
        ServidorPrivado primario;
        QVERIFY2(primario.Pronto(), "o primário de teste não iniciou");
        ServidorPrivado reserva(ReservaDe{primario});
        QVERIFY2(reserva.Pronto(), "a reserva síncrona de teste não iniciou");
        QTemporaryDir noPrimario, naReserva, dados;
        EscreveServidorConf(noPrimario.path(), primario.Conexao());
        EstacaoFalhas cadastro(noPrimario.path());
        SessaoPostgres leitura(reserva.Conexao());
        QTRY_COMPARE_WITH_TIMEOUT(leitura.Executa(QStringLiteral("SELECT COUNT(*) FROM USUARIOS")), QStringLiteral("1"), 10000);

        EscreveServidorConf(naReserva.path(), reserva.Conexao());
        EstacaoFalhas estacao(naReserva.path(), EstacaoFalhas::Cadastro::Existente);
        const FilaPontos fila(dados.filePath(QStringLiteral("fila.sqlite")));
        TPonto ponto = PontoEm(1, 0, QDateTime(QDate(2024, 3, 1), QTime(8, 0)));
        const PontoRegistrado registrado =
            RegistraPontoComFila(estacao.banco, estacao.escala, estacao.usuarios.lista.get(), ponto, fila);
        QCOMPARE(registrado.destino, DestinoPonto::NaFila);

        QVERIFY(reserva.Promove());
        int enviados = 0;
        for (int vez = 0; vez < 60 && enviados == 0; ++vez) {
            if (vez > 0) QThread::msleep(500);
            enviados = EnviaFila(estacao.banco, estacao.escala, estacao.usuarios.lista.get(), fila).enviados;
        }
        QCOMPARE(enviados, 1);
        QCOMPARE(leitura.Executa(QStringLiteral("SELECT OFFLINE FROM DIARIO_PONTO WHERE TIPO = 7")), QStringLiteral("1"));
        QCOMPARE(fila.Todos().size(), 0);
    }
};

QTEST_GUILESS_MAIN(TstFalhasReserva)
#include "tst_falhas_reserva.moc"
