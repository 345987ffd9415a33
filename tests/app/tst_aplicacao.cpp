// The application layer: default error box for an error leaving a handler, the toolkit's
// Portuguese buttons, one station per session, and the system's request to end.

#include "AmbienteTeste.h"
#include "app/AplicacaoVozer.h"
#include "app/CredencialPar.h"
#include "app/InstanciaUnica.h"
#include "app/MensagensCaixa.h"
#include "MensagensRoteiro.h"
#include "app/SinaisEncerramento.h"
#include "settings/Erro.h"

#include <QLocalSocket>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <linux/securebits.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Another local user, as root can play one: a child process that runs corpo as the user
// nobody, keeping root's right to reach any file (so that only the socket's peer check
// stands between it and the station). Answers the child's exit code; SemOutroUsuario when
// the system refused the change of user.
constexpr int SemOutroUsuario = 77;
int ComoOutroUsuario(const std::function<int()>& corpo) {
    const pid_t filho = fork();
    if (filho == 0) {
        constexpr uid_t Ninguem = 65534;
        if (prctl(PR_SET_SECUREBITS, SECBIT_NO_SETUID_FIXUP) != 0 || setresgid(Ninguem, Ninguem, Ninguem) != 0 ||
            setresuid(Ninguem, Ninguem, Ninguem) != 0)
            _exit(SemOutroUsuario);
        _exit(corpo());
    }
    return filho;
}
int Espera(pid_t filho) {
    int estado = 0;
    if (filho < 0 || waitpid(filho, &estado, 0) != filho) return -1;
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

sockaddr_un Endereco(const QByteArray& caminho) {
    sockaddr_un endereco{};
    endereco.sun_family = AF_UNIX;
    std::strncpy(endereco.sun_path, caminho.constData(), sizeof endereco.sun_path - 1);
    return endereco;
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

    // The socket's folder: the session's runtime folder when it is the user's alone; with
    // none set, the one Qt makes for the user under the temporary folder, whatever waits at
    // the socket's old path there; else none, and the station starts with no guard.
    void pastaDoSocket_data() {
        QTest::addColumn<QString>("execucao");  // the runtime folder's mode; null: unset
        QTest::addColumn<QString>("esperada");  // "execução", "qt", or empty: no guard
        QTest::newRow("pasta de execução do usuário") << "0700" << "execução";
        QTest::newRow("pasta de execução aberta a outros") << "0755" << "";
        QTest::newRow("sem pasta de execução") << QString() << "qt";
        QTest::newRow("pasta do Qt de outro usuário") << QString() << "";
    }
    void pastaDoSocket() {
        QFETCH(QString, execucao);
        QFETCH(QString, esperada);
        const bool pastaQtAlheia = QByteArray(QTest::currentDataTag()) == "pasta do Qt de outro usuário";
        if (pastaQtAlheia && geteuid() != 0) QSKIP("só como root o teste dá uma pasta a outro usuário");
        QTemporaryDir temporaria, pastaExecucao;
        if (!execucao.isNull()) QVERIFY(MudaModo(pastaExecucao.path(), execucao.toInt(nullptr, 8)));
        const Variavel tmpdir("TMPDIR", temporaria.path());
        const Variavel xdg("XDG_RUNTIME_DIR", execucao.isNull() ? QString() : pastaExecucao.path());
        const Variavel tela("DISPLAY", QStringLiteral(":7"));
        const Variavel wayland("WAYLAND_DISPLAY", QString());
        // Planted where the station of before fell back to without a runtime folder.
        const QString antigo = temporaria.filePath(QStringLiteral("vozer-%1-_7").arg(getuid()));
        {
            QFile plantado(antigo);
            QVERIFY(plantado.open(QIODevice::WriteOnly));
            plantado.write("de outro usuário");
        }
        if (pastaQtAlheia) {
            const QString pastaQt = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
            QVERIFY(pastaQt.startsWith(temporaria.path()));
            QVERIFY(chown(QFile::encodeName(pastaQt).constData(), 65534, 65534) == 0);
        }

        const QString nome = InstanciaUnica::NomePadrao();
        const QString pasta = QFileInfo(nome).absolutePath();
        if (esperada == QStringLiteral("execução")) {
            QCOMPARE(pasta, pastaExecucao.path());
        } else if (esperada == QStringLiteral("qt")) {
            QCOMPARE(pasta, QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
            QVERIFY(pasta.startsWith(temporaria.filePath(QStringLiteral("runtime-"))));
            QCOMPARE(Modo(pasta), 0700);
        } else {
            QCOMPARE(nome, QString());
        }
        InstanciaUnica estacao(nome);
        QVERIFY(estacao.Assume());  // the station starts
        if (!nome.isEmpty()) {
            QSignalSpy chamadas(&estacao, &InstanciaUnica::chamada);
            InstanciaUnica segunda(nome);
            QVERIFY(!segunda.Assume());
            QTRY_COMPARE(chamadas.count(), 1);
        }
        QFile plantado(antigo);
        QVERIFY(plantado.open(QIODevice::ReadOnly));
        QCOMPARE(plantado.readAll(), QByteArray("de outro usuário"));
    }

    // The kernel's word on the peer: a socket of this process's user; nothing that cannot
    // tell counts as one.
    void parDoMesmoUsuario() {
        int par[2];
        QVERIFY(socketpair(AF_UNIX, SOCK_STREAM, 0, par) == 0);
        QVERIFY(ParDoMesmoUsuario(par[0]));
        int cano[2];
        QVERIFY(pipe(cano) == 0);
        QVERIFY(!ParDoMesmoUsuario(cano[0]));
        for (int descritor : {par[0], par[1], cano[0], cano[1]}) close(descritor);
        QVERIFY(!ParDoMesmoUsuario(par[0]));  // closed
        QVERIFY(!ParDoMesmoUsuario(-1));
    }

    // A process of another user that reaches the station's socket: no call and its token
    // is not read; a call of the station's own user right after still comes through.
    void chamadaDeOutroUsuarioEIgnorada() {
        if (geteuid() != 0) QSKIP("só como root o teste fala como outro usuário");
        QTemporaryDir pasta;
        const QString nome = pasta.path() + QStringLiteral("/vozer-teste");
        const sockaddr_un endereco = Endereco(QFile::encodeName(nome));
        InstanciaUnica estacao(nome);
        QVERIFY(estacao.Assume());
        QSignalSpy chamadas(&estacao, &InstanciaUnica::chamada);
        const int fim = Espera(ComoOutroUsuario([&endereco] {
            const int conexao = socket(AF_UNIX, SOCK_STREAM, 0);
            if (::connect(conexao, reinterpret_cast<const sockaddr*>(&endereco), sizeof endereco) != 0) return 2;
            const char token[] = "token-de-outro\n";
            return write(conexao, token, sizeof token - 1) == ssize_t(sizeof token - 1) ? 0 : 3;
        }));
        if (fim == SemOutroUsuario) QSKIP("o sistema não deixou o teste mudar de usuário");
        QCOMPARE(fim, 0);
        QTest::qWait(1500);  // past the wait for a caller that says nothing
        QCOMPARE(chamadas.count(), 0);
        InstanciaUnica segunda(nome);
        QVERIFY(!segunda.Assume(QStringLiteral("token-proprio")));
        QTRY_COMPARE(chamadas.count(), 1);
        QCOMPARE(chamadas.first().first().toString(), QStringLiteral("token-proprio"));
    }

    // A socket of another user at the station's name: the start sends it nothing, not
    // its token, and does not give way.
    void estacaoDeOutroUsuarioNaoRecebeOToken() {
        if (geteuid() != 0) QSKIP("só como root o teste fala como outro usuário");
        QTemporaryDir pasta;
        const QString nome = pasta.path() + QStringLiteral("/vozer-teste");
        const sockaddr_un endereco = Endereco(QFile::encodeName(nome));
        int canal[2];
        QVERIFY(pipe(canal) == 0);
        const pid_t filho = ComoOutroUsuario([&endereco, &canal] {
            close(canal[0]);
            const int servidor = socket(AF_UNIX, SOCK_STREAM, 0);
            if (bind(servidor, reinterpret_cast<const sockaddr*>(&endereco), sizeof endereco) != 0 ||
                listen(servidor, 1) != 0)
                return 2;
            const char pronto = 1;
            if (write(canal[1], &pronto, 1) != 1) return 3;
            alarm(10);
            const int conexao = accept(servidor, nullptr, nullptr);
            if (conexao < 0) return 4;
            char recebido[64];
            ssize_t total = 0, lido = 0;
            while ((lido = read(conexao, recebido, sizeof recebido)) > 0) total += lido;
            return total == 0 ? 0 : 5;
        });
        close(canal[1]);
        char pronto = 0;
        const bool escuta = read(canal[0], &pronto, 1) == 1;
        close(canal[0]);
        if (!escuta) {
            const int fim = Espera(filho);
            if (fim == SemOutroUsuario) QSKIP("o sistema não deixou o teste mudar de usuário");
            QFAIL(qPrintable(QStringLiteral("o outro usuário não escutou: %1").arg(fim)));
        }
        InstanciaUnica estacao(nome);
        QVERIFY(estacao.Assume(QStringLiteral("token-secreto")));
        QCOMPARE(Espera(filho), 0);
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
