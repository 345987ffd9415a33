// The application layer: default error box for an error leaving a handler, the toolkit's
// Portuguese buttons, one station per session, and the system's request to end.

#include "app/AplicacaoVozer.h"
#include "app/InstanciaUnica.h"
#include "app/MensagensCaixa.h"
#include "MensagensRoteiro.h"
#include "app/SinaisEncerramento.h"
#include "settings/Erro.h"

#include <QLocalSocket>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>

namespace {

class Falha : public QObject {
public:
    bool event(QEvent* evento) override {
        if (evento->type() == QEvent::User) throw Erro(QStringLiteral("Falha no tratador"));
        return QObject::event(evento);
    }
};

struct CaixaVista {
    bool achada = false;
    QString titulo, texto;
    QStringList botoes;
};

// Reads the box on screen and presses one of its buttons (or closes it without a choice).
// Checks come after the box returns: a failed check inside would leave the box open.
void LeEResponde(CaixaVista& vista, QMessageBox::StandardButton escolha) {
    QTimer::singleShot(0, [&vista, escolha] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caixa) {
            if (QWidget* outra = QApplication::activeModalWidget()) outra->close();
            return;
        }
        vista.achada = true;
        vista.titulo = caixa->windowTitle();
        vista.texto = caixa->text();
        for (QAbstractButton* botao : caixa->buttons()) vista.botoes << botao->text();
        vista.botoes.sort();
        if (escolha == QMessageBox::NoButton) caixa->reject();
        else caixa->button(escolha)->click();
    });
}

}  // namespace

class TstAplicacao : public QObject {
    Q_OBJECT

private slots:
    void erroQueSaiDeUmTratadorVaiParaACaixaPadrao() {
        MensagensRoteiro caixas;
        Falha objeto;
        QEvent evento(QEvent::User);
        QVERIFY(!QCoreApplication::sendEvent(&objeto, &evento));
        QCOMPARE(caixas.mostradas, (QList<MensagemMostrada>{{MensagemMostrada::Erro, QStringLiteral("Falha no tratador")}}));
        QEvent outro(QEvent::User);  // the program goes on
        QCoreApplication::sendEvent(&objeto, &outro);
        QCOMPARE(caixas.mostradas.size(), 2);
    }

    void perguntaComBotoesEmPortugues_data() {
        QTest::addColumn<int>("botoes");
        QTest::addColumn<int>("escolha");
        QTest::addColumn<QStringList>("rotulos");
        QTest::addColumn<Resposta>("resposta");
        const QStringList simNao{QStringLiteral("&Não"), QStringLiteral("&Sim")};
        const QStringList simNaoCancelar{QStringLiteral("&Não"), QStringLiteral("&Sim"), QStringLiteral("Cancelar")};
        QTest::newRow("Sim") << int(Botoes::SimNao) << int(QMessageBox::Yes) << simNao << Resposta::Sim;
        QTest::newRow("Não") << int(Botoes::SimNao) << int(QMessageBox::No) << simNao << Resposta::Nao;
        QTest::newRow("fechada, Sim/Não") << int(Botoes::SimNao) << int(QMessageBox::NoButton) << simNao << Resposta::Nao;
        QTest::newRow("Cancelar") << int(Botoes::SimNaoCancelar) << int(QMessageBox::Cancel) << simNaoCancelar
                                  << Resposta::Cancelar;
        QTest::newRow("fechada, Sim/Não/Cancelar") << int(Botoes::SimNaoCancelar) << int(QMessageBox::NoButton)
                                                   << simNaoCancelar << Resposta::Cancelar;
    }
    void perguntaComBotoesEmPortugues() {
        QFETCH(int, botoes);
        QFETCH(int, escolha);
        QFETCH(QStringList, rotulos);
        QFETCH(Resposta, resposta);
        MensagensCaixa caixas;
        CaixaVista vista;
        LeEResponde(vista, QMessageBox::StandardButton(escolha));
        QCOMPARE(caixas.Pergunta(QStringLiteral("Deseja realmente sair?\r\nLinha 2"), Botoes(botoes)), resposta);
        QVERIFY(vista.achada);
        QCOMPARE(vista.titulo, QStringLiteral("Vozer - Tolvan"));
        QCOMPARE(vista.texto, QStringLiteral("Deseja realmente sair?\nLinha 2"));
        QCOMPARE(vista.botoes, rotulos);
    }

    void caixaDeErroTemOTituloDaAplicacao() {
        MensagensCaixa caixas;
        CaixaVista vista;
        LeEResponde(vista, QMessageBox::Ok);
        caixas.Erro(QStringLiteral("Campos incompletos!"));
        QVERIFY(vista.achada);
        QCOMPARE(vista.titulo, QStringLiteral("Vozer - Tolvan"));
        QCOMPARE(vista.texto, QStringLiteral("Campos incompletos!"));
        QCOMPARE(vista.botoes, QStringList{QStringLiteral("OK")});
    }

    // A second start finds the first, asks it to come to the front and gives way, handing
    // over its launcher's activation token; what cannot be a token is dropped, the call
    // itself stands.
    void segundaEstacaoChamaAPrimeira_data() {
        QTest::addColumn<QString>("enviado");
        QTest::addColumn<QString>("recebido");
        QTest::newRow("sem token") << QString() << QString();
        QTest::newRow("token") << QStringLiteral("gnome-shell/Vozer/1234-5-host_TIME42")
                               << QStringLiteral("gnome-shell/Vozer/1234-5-host_TIME42");
        QTest::newRow("com espaço") << QStringLiteral("a b") << QString();
        QTest::newRow("longo demais") << QString(600, QLatin1Char('x')) << QString();
    }
    void segundaEstacaoChamaAPrimeira() {
        QFETCH(QString, enviado);
        QFETCH(QString, recebido);
        QTemporaryDir pasta;
        const QString nome = pasta.path() + QStringLiteral("/vozer-teste");
        InstanciaUnica primeira(nome);
        QVERIFY(primeira.Assume());
        QSignalSpy chamadas(&primeira, &InstanciaUnica::chamada);
        InstanciaUnica segunda(nome);
        QVERIFY(!segunda.Assume(enviado));
        QTRY_COMPARE(chamadas.count(), 1);
        QCOMPARE(chamadas.first().first().toString(), recebido);

        // A caller that connects and says nothing (an older station, or one that hangs)
        // still calls, once, after a short wait at most.
        if (!enviado.isEmpty()) return;
        QLocalSocket calada;
        calada.connectToServer(nome);
        QVERIFY(calada.waitForConnected(1000));
        QTRY_COMPARE_WITH_TIMEOUT(chamadas.count(), 2, 3000);
        QCOMPARE(chamadas.last().first().toString(), QString());
        QTest::qWait(1200);
        QCOMPARE(chamadas.count(), 2);
    }

    // A socket that cannot be made (its folder is gone) does not stop the station.
    void semSocketAEstacaoAindaInicia() {
        InstanciaUnica estacao(QStringLiteral("/nao/existe/vozer-teste"));
        QVERIFY(estacao.Assume());
    }

    // The socket of a station that did not end cleanly does not keep the next one out.
    void socketAbandonadoNaoImpedeOInicio() {
        QTemporaryDir pasta;
        const QString nome = pasta.path() + QStringLiteral("/vozer-teste");
        QFile abandonado(nome);
        QVERIFY(abandonado.open(QIODevice::WriteOnly));
        abandonado.close();
        InstanciaUnica estacao(nome);
        QVERIFY(estacao.Assume());
    }

    void sinalDoSistemaPedeOFim_data() {
        QTest::addColumn<int>("sinal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
        QTest::newRow("SIGINT") << SIGINT;
    }
    void sinalDoSistemaPedeOFim() {
        QFETCH(int, sinal);
        SinaisEncerramento sinais;
        QSignalSpy pedidos(&sinais, &SinaisEncerramento::pedido);
        std::raise(sinal);
        QTRY_COMPARE(pedidos.count(), 1);
    }
};

int main(int argc, char** argv) {
    AplicacaoVozer aplicacao(argc, argv);
    InstalaTraducao(aplicacao);
    TstAplicacao teste;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&teste, argc, argv);
}
#include "tst_aplicacao.moc"
