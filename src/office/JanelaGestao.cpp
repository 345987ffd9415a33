#include "office/JanelaGestao.h"

#include "office/AbaEmpregador.h"
#include "office/AbaFeriados.h"
#include "office/AbaFuncionarios.h"
#include "office/AbaMes.h"
#include "office/AbaTurnos.h"
#include "office/MensagensGestao.h"
#include "store/Banco.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QTabWidget>

JanelaGestao::JanelaGestao(TDatabase& banco, int usuario, const QString& iniciaMes, QWidget* parent) : QMainWindow(parent) {
    Conexao& conexao = banco.conexao();
    setObjectName(QStringLiteral("JanelaGestao"));
    setWindowTitle(TituloGestao);
    MontaMenus();
    auto* abas = new QTabWidget(this);
    abas->setObjectName(QStringLiteral("abas"));
    abas->setAccessibleName(QStringLiteral("Assuntos"));
    abas->addTab(new AbaFuncionarios(conexao, usuario, abas), QStringLiteral("&Funcionários"));
    abas->addTab(new AbaFeriados(conexao, usuario, abas), QStringLiteral("F&eriados"));
    abas->addTab(new AbaEmpregador(conexao, usuario, abas), QStringLiteral("E&mpregador"));
    abas->addTab(new AbaTurnos(banco, usuario, abas), QStringLiteral("Tu&rnos"));
    auto* mes = new AbaMes(banco, iniciaMes, abas);
    mes->MostraTratamentos(usuario);
    abas->addTab(mes, QStringLiteral("Mê&s"));
    setCentralWidget(abas);
    resize(900, 600);
}

void JanelaGestao::MontaMenus() {
    QMenu* arquivo = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    QAction* encerrar = arquivo->addAction(QStringLiteral("&Encerrar sessão"), this, &JanelaGestao::EncerraSessao);
    encerrar->setObjectName(QStringLiteral("acaoEncerrarSessao"));
    arquivo->addSeparator();
    QAction* sair = arquivo->addAction(QStringLiteral("&Sair"), this, &QWidget::close);
    sair->setObjectName(QStringLiteral("acaoSair"));
    sair->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QMenu* ajuda = menuBar()->addMenu(QStringLiteral("Aj&uda"));
    QAction* sobre = ajuda->addAction(QStringLiteral("&Sobre"), this, [] {
        Msg().Informacao(QStringLiteral("%1\nVersão %2\n\nFuncionários, feriados, empregador, turnos e o mês do registro de ponto.")
                             .arg(TituloGestao, QStringLiteral(VOZER_VERSAO)));
    });
    sobre->setObjectName(QStringLiteral("acaoSobre"));
}

void JanelaGestao::EncerraSessao() {
    sessaoEncerrada_ = true;
    close();
}

void JanelaGestao::closeEvent(QCloseEvent* evento) {
    evento->accept();
    emit Fechada();
}
