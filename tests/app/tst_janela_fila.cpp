// The station's window through an outage: a punch confirmed as registered off-line, the
// tray counting what waits, the sender's growing waits, the queue sent when the database
// answers again and at the start-up.

#include "BaseFora.h"
#include "Estacao.h"
#include "app/EnvioFila.h"
#include "record/Estacao.h"
#include "record/FilaPontos.h"
#include "store/Banco.h"
#include "store/Conexao.h"

#include <QSystemTrayIcon>

namespace {

// The station's database out of reach, as BaseFora makes it.
class EstacaoFora : public BaseFora {
public:
    explicit EstacaoFora(Estacao& estacao) : BaseFora(estacao.base.motor(), estacao.base.pasta(), estacao.nucleo.banco) {}
};

QString Dica(TfrmPonto& janela) { return janela.findChild<QSystemTrayIcon*>(QStringLiteral("tiIcone"))->toolTip(); }
int Espera(TfrmPonto& janela) { return janela.findChild<QTimer*>(QStringLiteral("tmEnvioFila"))->interval(); }

// The punches of the journal in NSR order: "employee slot offline".
QStringList Diario(Estacao& estacao) {
    const auto r = estacao.base.banco().conexao().Consulta(
        QStringLiteral("SELECT COD_USUARIO, MARCACAO, OFFLINE FROM DIARIO_PONTO WHERE TIPO = 7 ORDER BY NSR"));
    QStringList linhas;
    for (int l = 0; l < r->linhas; ++l)
        linhas << QStringLiteral("%1 %2 %3").arg(TextoDoValor(*r, l, 0), TextoDoValor(*r, l, 1), TextoDoValor(*r, l, 2));
    return linhas;
}

const QString Titulo = QStringLiteral("Vozer - Marcação de Vozer");

}  // namespace

class TstJanelaFila : public QObject {
    Q_OBJECT

private slots:
    void init() { QFile::remove(ArquivoDaFila()); }  // each case starts with no queue

    // The summary is on (the default), and left out: it needs the database.
    void semConexaoConfirmaSemResumo_data() { AdicionaMotores(); }
    void semConexaoConfirmaSemResumo() {
        ESTACAO(estacao);
        TfrmPonto& janela = estacao.abreNaFrente();
        QVERIFY(estacao.nucleo.opcoes.Resumo);
        QCOMPARE(Dica(janela), Titulo);
        {
            EstacaoFora fora(estacao);
            QVERIFY(fora.Fora());
            estacao.digitaCodigo(QStringLiteral("1"));
            estacao.escolheMarcacao(0);
            estacao.registraAs(HM(8, 1, 30));
            QCOMPARE(estacao.caixas.mostradas,
                     (QList<MensagemMostrada>{{MensagemMostrada::Informacao,
                                               QStringLiteral("Vozer registrado!\r\n\r\n02/03/2026 08:01:30\r\n"
                                                              "Marcação registrada sem conexão; será enviada ao servidor")}}));
            QVERIFY(!janela.isVisible());
            QCOMPARE(Dica(janela), Titulo + QStringLiteral("\n1 marcação aguardando envio ao servidor"));

            janela.MostraJanela();
            estacao.digitaCodigo(QStringLiteral("1"));
            estacao.registraAs(HM(12, 0));  // the slot moved on
            QCOMPARE(Dica(janela), Titulo + QStringLiteral("\n2 marcações aguardando envio ao servidor"));
            QCOMPARE(FilaPontos().Pendentes(estacao.nucleo.banco.PastaDados()).size(), 2);
        }
        // the database answers again: the next punch sends what waited first, in order
        estacao.caixas.limpa();
        janela.MostraJanela();
        estacao.digitaCodigo(QStringLiteral("1"));
        estacao.registraAs(HM(14, 0));
        QCOMPARE(estacao.caixas.mostradas.size(), 1);
        QVERIFY(estacao.caixas.mostradas.first().texto.startsWith(QStringLiteral("Vozer registrado!\r\n\r\n")));
        QVERIFY(!estacao.caixas.mostradas.first().texto.contains(QStringLiteral("sem conexão")));
        QCOMPARE(Diario(estacao), (QStringList{QStringLiteral("1 0 1"), QStringLiteral("1 1 1"), QStringLiteral("1 2 0")}));
        QCOMPARE(Dica(janela), Titulo);
        QCOMPARE(FilaPontos().Todos().size(), 0);
    }

    // 5 s, then twice as long after each try that found no database, up to 5 min; once
    // the database answers, the queue is sent and no try is left.
    void envioTentaDeNovoComEsperasCrescentes_data() { AdicionaMotores(); }
    void envioTentaDeNovoComEsperasCrescentes() {
        ESTACAO(estacao);
        TfrmPonto& janela = estacao.abreNaFrente();
        {
            EstacaoFora fora(estacao);
            estacao.digitaCodigo(QStringLiteral("2"));
            estacao.escolheMarcacao(0);
            estacao.registraAs(HM(8, 0));
            QVERIFY(janela.Envio().Agendado());
            QList<int> esperas{Espera(janela)};
            for (int tentativa = 0; tentativa < 8; ++tentativa) {
                janela.Envio().Agora();
                esperas << Espera(janela);
            }
            QCOMPARE(esperas, (QList<int>{5000, 10000, 20000, 40000, 80000, 160000, 300000, 300000, 300000}));
            QCOMPARE(janela.Envio().Pendentes(), 1);
        }
        janela.Envio().Agora();
        QVERIFY(!janela.Envio().Agendado());
        QCOMPARE(janela.Envio().Pendentes(), 0);
        QCOMPARE(Diario(estacao), QStringList{QStringLiteral("2 0 1")});
        QCOMPARE(Dica(janela), Titulo);
    }

    // Punches left in the queue by an earlier run are sent by the start-up.
    void inicioEnviaAFila_data() { AdicionaMotores(); }
    void inicioEnviaAFila() {
        ESTACAO(estacao);
        const FilaPontos fila;
        const QString pasta = estacao.base.pasta();
        fila.Acrescenta(pasta, NomeDaEstacao(), Estacao::Carla, 0, QDateTime(QDate(2026, 3, 2), QTime(7, 55)));
        fila.Acrescenta(pasta, NomeDaEstacao(), Estacao::Ana, 0, QDateTime(QDate(2026, 3, 2), QTime(7, 56)));
        TfrmPonto& janela = estacao.abre();
        QCOMPARE(Diario(estacao), (QStringList{QStringLiteral("3 0 1"), QStringLiteral("1 0 1")}));
        QVERIFY(!janela.Envio().Agendado());
        QCOMPARE(Dica(janela), Titulo);
        QCOMPARE(fila.Todos().size(), 0);
    }

    // Neither the database nor the queue: refused in words, the window stays for another try.
    void filaNaoGravavelRecusa() {
        Estacao estacao(MotorTeste::SQLite);
        TfrmPonto& janela = estacao.abreNaFrente();
        const QString pastaDaFila = QFileInfo(ArquivoDaFila()).path();
        QDir(pastaDaFila).removeRecursively();
        QVERIFY(QDir().mkpath(QFileInfo(pastaDaFila).path()));
        QFile ocupa(pastaDaFila);  // a file where the queue's folder goes
        QVERIFY(ocupa.open(QIODevice::WriteOnly));
        ocupa.close();
        EstacaoFora fora(estacao);
        estacao.digitaCodigo(QStringLiteral("1"));
        estacao.escolheMarcacao(0);
        estacao.registraAs(HM(8, 0));
        QFile::remove(pastaDaFila);
        QCOMPARE(estacao.caixas.mostradas.size(), 2);
        QCOMPARE(estacao.caixas.mostradas.at(0).tipo, MensagemMostrada::Erro);
        QVERIFY(estacao.caixas.mostradas.at(0).texto.startsWith(QStringLiteral("Erro ao salvar ponto.\r\nErro: ")));
        QCOMPARE(estacao.caixas.mostradas.at(1).tipo, MensagemMostrada::Erro);
        QVERIFY2(estacao.caixas.mostradas.at(1).texto.startsWith(QStringLiteral(
                     "A base de dados não pôde ser alcançada e a marcação não pôde ser guardada nesta estação; o ponto "
                     "não foi registrado.\r\nErro: Erro na fila de marcações sem conexão")),
                 qPrintable(estacao.caixas.mostradas.at(1).texto));
        QVERIFY(janela.isVisible());
        QCOMPARE(Dica(janela), Titulo);
    }
};

QTEST_MAIN(TstJanelaFila)
#include "tst_janela_fila.moc"
