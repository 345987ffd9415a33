// Who enters the office: passwords of its own (argon2id) for administrators and masters,
// the first administrator of a new database, the sign-in window with its growing wait,
// the main window's menus; on both back ends.

#include "BaseTeste.h"
#include "Cadastros.h"
#include "ControlesDaJanela.h"
#include "MensagensRoteiro.h"
#include "NoTerminal.h"
#include "NomesAcessiveis.h"
#include "RelogioTeste.h"
#include "data/AcessoGestao.h"
#include "data/EsquemaVesk.h"
#include "data/RepositorioAlteracoesGestao.h"
#include "data/RepositorioSenhasGestao.h"
#include "data/SenhaDigitada.h"
#include "office/AtrasoDeEntrada.h"
#include "office/JanelaEntrada.h"
#include "office/JanelaGestao.h"
#include "office/JanelaPrimeiroAdministrador.h"
#include "settings/Erro.h"
#include "store/Conexao.h"

#include <QAction>
#include <QMenuBar>
#include <QTabWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

TUsuario Usuario(int codigo, int categoria, const QString& nome) {
    TUsuario u;
    u.Codigo = codigo;
    u.Nome = nome;
    u.Categoria = categoria;
    u.SenhaCry = QStringLiteral("senha-do-sistema");
    return u;
}

// Users 1 (administrator), 5 (master) and 3 (no category).
void PreparaUsuarios(Conexao& conexao) {
    CriaTabelasVesk(conexao);
    AdicionaUsuario(conexao, Usuario(1, 1, QStringLiteral("Ana Administradora")));
    AdicionaUsuario(conexao, Usuario(5, 5, QStringLiteral("Mário Master")));
    AdicionaUsuario(conexao, Usuario(3, 0, QStringLiteral("Otávio Sem Categoria")));
}

struct ControlesEntrada : ControlesDe {
    using ControlesDe::ControlesDe;
    CONTROLE(QLineEdit, edCodigo);
    CONTROLE(QLineEdit, edSenha);
    CONTROLE(QLabel, lbMensagem);
    CONTROLE(QPushButton, btnEntrar);
};

void Tenta(const ControlesEntrada& c, int codigo, const QString& senha) {
    c.edCodigo->setText(QString::number(codigo));
    c.edSenha->setText(senha);
    c.btnEntrar->click();
}

const QDateTime Momento(QDate(2026, 3, 2), QTime(9, 30), QTimeZone(-3 * 3600));

}  // namespace

class TstAcessoGestao : public QObject {
    Q_OBJECT
private slots:
    void esperaDobraAteOTeto();
    void senhaDefinidaConfere_data() { AdicionaMotores(); }
    void senhaDefinidaConfere();
    void senhaRecusada_data();
    void senhaRecusada();
    void primeiroAdministrador_data() { AdicionaMotores(); }
    void primeiroAdministrador();
    void janelaEntradaEsperaAposSenhaErrada_data() { AdicionaMotores(); }
    void janelaEntradaEsperaAposSenhaErrada();
    void janelaEntradaRecusaQuemNaoEAdministrador_data() { AdicionaMotores(); }
    void janelaEntradaRecusaQuemNaoEAdministrador();
    void janelaPrimeiroAdministrador_data() { AdicionaMotores(); }
    void janelaPrimeiroAdministrador();
    void controlesComNomeAcessivel();
    void atalhosDeCadaAbaSemConflito();
    void menusDaJanelaPrincipal();
    void senhaPeloTerminal_data();
    void senhaPeloTerminal();
};

// 1 s, 2 s, 4 s ... up to the ceiling, and from the start again after a sign-in.
void TstAcessoGestao::esperaDobraAteOTeto() {
    AtrasoDeEntrada atraso(1000, 30000);
    QList<qint64> esperas;
    for (int i = 0; i < 8; ++i) esperas << atraso.Falhou();
    QCOMPARE(esperas, (QList<qint64>{1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000}));
    atraso.Zera();
    QCOMPARE(atraso.Falhou(), 1000);
    AtrasoDeEntrada semEspera(0);
    semEspera.Falhou();
    QCOMPARE(semEspera.Falhou(), 0);
}

// The hash is argon2id, kept in GESTAO_SENHA and nowhere else: USUARIOS.SENHACRY stays as
// the server system wrote it, and the change is in the log.
void TstAcessoGestao::senhaDefinidaConfere() {
    BASE_TESTE(base);
    const RelogioTeste relogio(Momento);
    Conexao& conexao = base.conexao();
    PreparaUsuarios(conexao);
    QVERIFY(GestaoSemSenhas(conexao));
    DefineSenhaGestao(conexao, 1, SenhaDigitada(QStringLiteral("Ça-va 2026")), std::nullopt);
    DefineSenhaGestao(conexao, 5, SenhaDigitada(QStringLiteral("outra")), 1);

    QVERIFY(!GestaoSemSenhas(conexao));
    QCOMPARE(ConfereEntrada(conexao, 1, SenhaDigitada(QStringLiteral("Ça-va 2026"))), ResultadoEntrada::Aceita);
    QCOMPARE(ConfereEntrada(conexao, 1, SenhaDigitada(QStringLiteral("ça-va 2026"))), ResultadoEntrada::SenhaErrada);
    QCOMPARE(ConfereEntrada(conexao, 1, SenhaDigitada(QStringLiteral("outra"))), ResultadoEntrada::SenhaErrada);
    QCOMPARE(ConfereEntrada(conexao, 5, SenhaDigitada(QStringLiteral("outra"))), ResultadoEntrada::Aceita);
    QCOMPARE(ConfereEntrada(conexao, 9, SenhaDigitada(QStringLiteral("outra"))), ResultadoEntrada::UsuarioDesconhecido);
    QCOMPARE(TextoDaEntrada(ResultadoEntrada::UsuarioDesconhecido), TextoDaEntrada(ResultadoEntrada::SenhaErrada));

    const QByteArray hash = RepositorioSenhasGestao(conexao).Hash(1).value();
    QVERIFY2(hash.startsWith("$argon2id$"), hash.constData());
    QVERIFY(!hash.contains("va 2026"));
    QCOMPARE(base.texto(QStringLiteral("SELECT ALTERADA_EM FROM GESTAO_SENHA WHERE COD_USUARIO = 1")),
             QStringLiteral("2026-03-02T09:30:00.000-03:00"));
    QCOMPARE(base.texto(QStringLiteral("SELECT COUNT(*) FROM USUARIOS WHERE SENHACRY = 'senha-do-sistema'")), QStringLiteral("3"));

    const QList<AlteracaoGestao> log = RepositorioAlteracoesGestao(conexao).LeTodas();
    QCOMPARE(log.size(), 2);
    for (const AlteracaoGestao& a : log) QCOMPARE(a.tabela, QStringLiteral("GESTAO_SENHA"));
    QCOMPARE((QList<std::optional<int>>{log[0].responsavel, log[1].responsavel}).count(std::optional<int>(1)), 1);
    QCOMPARE((QList<std::optional<int>>{log[0].responsavel, log[1].responsavel}).count(std::nullopt), 1);

    // A new password takes the place of the old one.
    DefineSenhaGestao(conexao, 1, SenhaDigitada(QStringLiteral("nova")), 1);
    QCOMPARE(ConfereEntrada(conexao, 1, SenhaDigitada(QStringLiteral("Ça-va 2026"))), ResultadoEntrada::SenhaErrada);
    QCOMPARE(ConfereEntrada(conexao, 1, SenhaDigitada(QStringLiteral("nova"))), ResultadoEntrada::Aceita);
}

void TstAcessoGestao::senhaRecusada_data() {
    AdicionaColunaMotor();
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QString>("erro");
    for (MotorTeste m : Motores()) {
        LinhaMotor(m, QStringLiteral("sem categoria")) << 3 << QStringLiteral("x")
            << QStringLiteral("O usuário 3 (Otávio Sem Categoria) não é administrador nem master (categoria 0): não pode ter senha da Gestão.");
        LinhaMotor(m, QStringLiteral("código desconhecido")) << 8 << QStringLiteral("x") << QStringLiteral("Não existe usuário com o código 8.");
        LinhaMotor(m, QStringLiteral("senha vazia")) << 1 << QString() << QStringLiteral("A senha não pode ficar em branco.");
    }
}

void TstAcessoGestao::senhaRecusada() {
    BASE_TESTE(base);
    QFETCH(int, codigo);
    QFETCH(QString, senha);
    QFETCH(QString, erro);
    PreparaUsuarios(base.conexao());
    try {
        DefineSenhaGestao(base.conexao(), codigo, SenhaDigitada(senha), 1);
        QFAIL("a senha foi aceita");
    } catch (const Erro& e) {
        QCOMPARE(MensagemDe(e), erro);
    }
    QVERIFY(GestaoSemSenhas(base.conexao()));
    QCOMPARE(RepositorioAlteracoesGestao(base.conexao()).LeTodas().size(), 0);
}

// A new code gets its USUARIOS row with category 1; an existing master keeps its row; a
// user of another category, or a second first administrator, is refused.
void TstAcessoGestao::primeiroAdministrador() {
    BASE_TESTE(base);
    Conexao& conexao = base.conexao();
    PreparaUsuarios(conexao);
    QVERIFY_THROWS_EXCEPTION(Erro, CriaPrimeiroAdministrador(conexao, 3, QString(), SenhaDigitada(QStringLiteral("s"))));
    QVERIFY_THROWS_EXCEPTION(Erro, CriaPrimeiroAdministrador(conexao, 20, QStringLiteral("  "), SenhaDigitada(QStringLiteral("s"))));
    QVERIFY(GestaoSemSenhas(conexao));

    CriaPrimeiroAdministrador(conexao, 20, QStringLiteral(" Beatriz Nova "), SenhaDigitada(QStringLiteral("s3nha")));
    QCOMPARE(base.texto(QStringLiteral("SELECT NOME FROM USUARIOS WHERE CODIGO = 20")), QStringLiteral("Beatriz Nova"));
    QCOMPARE(base.texto(QStringLiteral("SELECT CATEGORIA FROM USUARIOS WHERE CODIGO = 20")), QStringLiteral("1"));
    QCOMPARE(ConfereEntrada(conexao, 20, SenhaDigitada(QStringLiteral("s3nha"))), ResultadoEntrada::Aceita);
    QCOMPARE(RepositorioAlteracoesGestao(conexao).LeTodas().size(), 2);
    for (const AlteracaoGestao& a : RepositorioAlteracoesGestao(conexao).LeTodas()) QCOMPARE(a.responsavel, std::optional<int>(20));
    try {
        CriaPrimeiroAdministrador(conexao, 5, QString(), SenhaDigitada(QStringLiteral("s")));
        QFAIL("um segundo primeiro administrador foi aceito");
    } catch (const Erro& e) {
        QCOMPARE(MensagemDe(e), QStringLiteral("Já existe um administrador com senha nesta base: entre com ele."));
    }
}

void TstAcessoGestao::janelaPrimeiroAdministrador() {
    BASE_TESTE(base);
    MensagensRoteiro mensagens;
    const UsaMensagens usa(mensagens);
    PreparaUsuarios(base.conexao());
    JanelaPrimeiroAdministrador janela(base.conexao());
    auto* codigo = ControleDaJanela<QLineEdit>(janela, "edCodigo");
    auto* senha = ControleDaJanela<QLineEdit>(janela, "edSenha");
    auto* repeticao = ControleDaJanela<QLineEdit>(janela, "edRepeticao");
    codigo->setText(QStringLiteral("5"));
    senha->setText(QStringLiteral("abc"));
    repeticao->setText(QStringLiteral("abd"));
    ControleDaJanela<QPushButton>(janela, "btnCriar")->click();
    QCOMPARE(mensagens.mostradas, (QList<MensagemMostrada>{{MensagemMostrada::Erro, QStringLiteral("As senhas digitadas não conferem.")}}));
    QCOMPARE(janela.result(), int(QDialog::Rejected));
    QVERIFY(senha->text().isEmpty() && repeticao->text().isEmpty());

    senha->setText(QStringLiteral("abc"));
    repeticao->setText(QStringLiteral("abc"));
    ControleDaJanela<QPushButton>(janela, "btnCriar")->click();
    QCOMPARE(mensagens.mostradas.size(), 1);
    QCOMPARE(janela.result(), int(QDialog::Accepted));
    QCOMPARE(janela.Administrador(), 5);
    QCOMPARE(ConfereEntrada(base.conexao(), 5, SenhaDigitada(QStringLiteral("abc"))), ResultadoEntrada::Aceita);
}

// A wrong password empties the field and holds the fields for the wait, which ends on its
// own (the window is not blocked meanwhile); the right one signs in.
void TstAcessoGestao::janelaEntradaEsperaAposSenhaErrada() {
    BASE_TESTE(base);
    PreparaUsuarios(base.conexao());
    DefineSenhaGestao(base.conexao(), 1, SenhaDigitada(QStringLiteral("certa")), std::nullopt);
    {
        JanelaEntrada janela(base.conexao(), AtrasoDeEntrada(1000));
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        const ControlesEntrada c(janela);
        Tenta(c, 1, QStringLiteral("errada"));
        QVERIFY(!c.btnEntrar->isEnabled() && !c.edSenha->isEnabled());
        QCOMPARE(c.lbMensagem->text(), QStringLiteral("Código ou senha incorretos. Aguarde 1 s para tentar de novo."));
        // the message's lines all show: the window grew for them
        QTRY_VERIFY(c.lbMensagem->height() >= c.lbMensagem->heightForWidth(c.lbMensagem->width()));
        QVERIFY(c.edSenha->text().isEmpty());
    }
    JanelaEntrada janela(base.conexao(), AtrasoDeEntrada(0));
    const ControlesEntrada c(janela);
    Tenta(c, 1, QStringLiteral("errada"));
    QCOMPARE(c.lbMensagem->text(), QStringLiteral("Código ou senha incorretos."));
    QVERIFY(!c.btnEntrar->isEnabled());
    QTRY_VERIFY(c.btnEntrar->isEnabled());
    Tenta(c, 1, QStringLiteral("certa"));
    QCOMPARE(janela.result(), int(QDialog::Accepted));
    QCOMPARE(janela.UsuarioQueEntrou(), 1);
    QVERIFY(c.edSenha->text().isEmpty());
}

// A user of category 0 with a password (set past the office's own check) does not enter.
void TstAcessoGestao::janelaEntradaRecusaQuemNaoEAdministrador() {
    BASE_TESTE(base);
    PreparaUsuarios(base.conexao());
    GestaoSemSenhas(base.conexao());  // makes the office's tables
    RepositorioSenhasGestao(base.conexao()).Grava(3, HashDaSenha(SenhaDigitada(QStringLiteral("dele"))), QStringLiteral("2026-01-01"));
    QCOMPARE(ConfereEntrada(base.conexao(), 3, SenhaDigitada(QStringLiteral("dele"))), ResultadoEntrada::SemPermissao);
    JanelaEntrada janela(base.conexao(), AtrasoDeEntrada(0));
    const ControlesEntrada c(janela);
    Tenta(c, 3, QStringLiteral("dele"));
    QCOMPARE(janela.result(), int(QDialog::Rejected));
    QCOMPARE(c.lbMensagem->text(), QStringLiteral("Este usuário não é administrador: só administradores entram na Gestão."));
}

void TstAcessoGestao::controlesComNomeAcessivel() {
    BaseTeste base(MotorTeste::SQLite);
    PreparaUsuarios(base.conexao());
    JanelaEntrada entrada(base.conexao(), AtrasoDeEntrada(0));
    JanelaPrimeiroAdministrador primeiro(base.conexao());
    for (const QWidget* janela : {static_cast<QWidget*>(&entrada), static_cast<QWidget*>(&primeiro)}) {
        QCOMPARE(NomesDiferentesDosRotulos(*janela), QStringList());
        QCOMPARE(ControlesSemNome(*janela), QStringList());
    }
    QCOMPARE(ControleDaJanela<QLineEdit>(entrada, "edSenha")->accessibleName(), QStringLiteral("Senha"));
    QCOMPARE(ControleDaJanela<QLineEdit>(primeiro, "edRepeticao")->accessibleName(), QStringLiteral("Repita a senha"));
}

namespace {

// The letter after the "&" of a text (not "&&"), lower-cased; empty without one.
QString Atalho(const QString& texto) {
    for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
        if (texto[i] != QLatin1Char('&')) continue;
        if (texto[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return texto[i + 1].toLower();
    }
    return {};
}

}  // namespace

// With each tab in front, the Alt letters that the eye sees (the menus, the tabs, the
// labels and buttons of the tab shown) each reach one control; the tab's controls are
// all named as their labels.
void TstAcessoGestao::atalhosDeCadaAbaSemConflito() {
    BaseTeste base(MotorTeste::SQLite);
    PreparaUsuarios(base.conexao());
    MensagensRoteiro mensagens;
    JanelaGestao janela(base.banco(), 1);
    janela.show();
    auto* abas = ControleDaJanela<QTabWidget>(janela, "abas");
    QCOMPARE(abas->count(), 5);
    for (int aba = 0; aba < abas->count(); ++aba) {
        abas->setCurrentIndex(aba);
        QHash<QString, QString> donos;  // letter -> the text that has it
        QStringList conflitos;
        auto conta = [&](const QString& texto) {
            const QString letra = Atalho(texto);
            if (letra.isEmpty()) return;
            if (donos.contains(letra)) conflitos << QStringLiteral("Alt+%1: \"%2\" e \"%3\"").arg(letra, donos[letra], texto);
            donos.insert(letra, texto);
        };
        for (const QAction* menu : janela.menuBar()->actions()) conta(menu->text());
        for (int i = 0; i < abas->count(); ++i) conta(abas->tabText(i));
        for (const QWidget* controle : abas->currentWidget()->findChildren<QWidget*>()) {
            if (!controle->isVisibleTo(&janela)) continue;
            if (const auto* rotulo = qobject_cast<const QLabel*>(controle); rotulo && rotulo->buddy()) conta(rotulo->text());
            if (const auto* botao = qobject_cast<const QAbstractButton*>(controle)) conta(botao->text());
        }
        QVERIFY2(conflitos.isEmpty(), qPrintable(abas->tabText(aba) + QStringLiteral(": ") + conflitos.join(QStringLiteral("; "))));
        QCOMPARE(NomesDiferentesDosRotulos(*abas->currentWidget()), QStringList());
        QCOMPARE(ControlesSemNome(*abas->currentWidget()), QStringList());
    }
    QCOMPARE(mensagens.mostradas.size(), 0);
}

void TstAcessoGestao::menusDaJanelaPrincipal() {
    BaseTeste base(MotorTeste::SQLite);
    PreparaUsuarios(base.conexao());
    MensagensRoteiro mensagens;
    const UsaMensagens usa(mensagens);
    JanelaGestao janela(base.banco(), 1);
    janela.show();
    auto* sair = ControleDaJanela<QAction>(janela, "acaoSair");
    QCOMPARE(sair->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    ControleDaJanela<QAction>(janela, "acaoSobre")->trigger();
    QCOMPARE(mensagens.mostradas.size(), 1);
    QVERIFY(mensagens.mostradas[0].texto.startsWith(QStringLiteral("Vozer Gestão\nVersão ")));

    QSignalSpy fechada(&janela, &JanelaGestao::Fechada);
    ControleDaJanela<QAction>(janela, "acaoEncerrarSessao")->trigger();
    QCOMPARE(fechada.size(), 1);
    QVERIFY(janela.SessaoEncerrada());
    QVERIFY(!janela.isVisible());
}

void TstAcessoGestao::senhaPeloTerminal_data() {
    AdicionaColunaMotor();
    QTest::addColumn<QByteArray>("repeticao");
    for (MotorTeste m : Motores()) {
        LinhaMotor(m, QStringLiteral("repetida igual")) << QByteArrayLiteral("Senh@ boa");
        LinhaMotor(m, QStringLiteral("repetida diferente")) << QByteArrayLiteral("Senh@ b0a");
    }
}

// vesk-admin senha asks twice with the echo off, shows neither, and sets the password only
// when both agree.
void TstAcessoGestao::senhaPeloTerminal() {
    BASE_TESTE(base);
    QFETCH(QByteArray, repeticao);
    PreparaUsuarios(base.conexao());
    NoTerminal terminal({QStringLiteral("senha"), QStringLiteral("5"), base.pasta()});
    QVERIFY(terminal.Espera(QByteArrayLiteral("Nova senha da Gestão: ")));
    QVERIFY(!terminal.Eco());
    terminal.Digita(QByteArrayLiteral("Senh@ boa\n"));
    QVERIFY(terminal.Espera(QByteArrayLiteral("Repita a senha: ")));
    QVERIFY(!terminal.Eco());
    terminal.Digita(repeticao + '\n');
    const int status = terminal.Fim();
    QVERIFY(!terminal.Escrito().contains("Senh@"));
    const bool iguais = repeticao == QByteArrayLiteral("Senh@ boa");
    QCOMPARE(WIFEXITED(status) && WEXITSTATUS(status) == 0, iguais);
    QCOMPARE(terminal.Escrito().contains("Senha da Gestão definida para o usuário 5."), iguais);
    QCOMPARE(terminal.Escrito().contains("As senhas digitadas não conferem; nada foi alterado."), !iguais);
    QCOMPARE(ConfereEntrada(base.conexao(), 5, SenhaDigitada(QStringLiteral("Senh@ boa"))),
             iguais ? ResultadoEntrada::Aceita : ResultadoEntrada::SemSenha);
}

QTEST_MAIN(TstAcessoGestao)
#include "tst_acesso_gestao.moc"
