#include "app/frPonto.h"

#include "app/AplicacaoVozer.h"
#include "app/ComprovantesEstacao.h"
#include "app/EnvioFila.h"
#include "app/JanelaNaFrente.h"
#include "app/SpinEdit.h"
#include "app/VigiaRelogio.h"
#include "attendance/uPontos.h"
#include "settings/Mensagens.h"
#include "settings/Relogio.h"
#include "settings/uFormatos.h"
#include "windows/Controles.h"
#include "windows/FonteFormulario.h"
#include "windows/ImagemSvg.h"
#include "windows/frSobre.h"
#include "windows/frSplash.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStringListModel>
#include <QSystemTrayIcon>
#include <QTime>
#include <QTimer>

namespace {

QFrame* Painel(QWidget* pai, const char* nome, const QRect& lugar, int estilo) {
    auto* painel = Controle<QFrame>(pai, nome, lugar);
    painel->setFrameStyle(estilo);
    return painel;
}

// A list whose text only comes from picking an item: typed keys change nothing, a click
// on the text opens the list, and the program may still write any text into it.
QComboBox* Lista(QWidget* pai, const char* nome, const QRect& lugar) {
    auto* lista = Controle<QComboBox>(pai, nome, lugar);
    lista->setEditable(true);
    lista->lineEdit()->setReadOnly(true);
    lista->setInsertPolicy(QComboBox::NoInsert);
    QLineEdit* texto = lista->lineEdit();
    QObject::connect(texto, &QLineEdit::textChanged, texto, [texto] { texto->setCursorPosition(0); });
    return lista;
}

// A database with no users yet, as a new data folder starts: where they come from.
const QString TextoSemUsuarios = QStringLiteral(
    "A base de dados ainda não tem nenhum usuário cadastrado.\r\n\r\n"
    "Cadastre os funcionários, os turnos e os feriados com o programa vesk-admin "
    "(\"vesk-admin ajuda\" mostra os comandos) e inicie o Vozer de novo.");

QPushButton* Botao(QWidget* pai, const char* nome, const QString& texto, int topo) {
    return Controle<QPushButton>(pai, nome, QRect(8, topo, 76, 25), texto);
}

}  // namespace

// The end is asked for from wherever (a modal box of the start-up included): every
// message loop returns, the boxes still up among them, and no new one waits.
TfrmPonto::Ambiente TfrmPonto::Ambiente::Real() {
    return {[](int codigo) { QCoreApplication::exit(codigo); },
            [] { return QSystemTrayIcon::isSystemTrayAvailable(); }};
}

TfrmPonto::TfrmPonto(NucleoEstacao& nucleo, Ambiente ambiente, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      nucleo_(nucleo),
      ambiente_(std::move(ambiente)) {
    setObjectName(QStringLiteral("frmPonto"));
    setWindowTitle(QStringLiteral("Vozer - Marcação de Vozer"));
    setWindowIcon(IconeVozer());
    setFont(FonteFormulario());
    setFixedSize(345, 115);
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());

    CriaCampos();
    CriaOpcoes();
    CriaBotoes();
    CriaBandeja();
    tmPonto = new QTimer(this);
    tmPonto->setObjectName(QStringLiteral("tmPonto"));
    tmPonto->setTimerType(Qt::PreciseTimer);  // one tick in every second of the clock
    tmPonto->setInterval(1000);
    envio_ = new EnvioFila(nucleo_, this);
    vigiaRelogio_ = new VigiaRelogio(nucleo_.banco, RelogioDoSistema(), this);
    LigaEventos();
    InstalaComprovantes(this, nucleo_);
    tiIcone->show();
    tmPonto->start();
}

TfrmPonto::~TfrmPonto() { FormDestroy(); }

void TfrmPonto::CriaCampos() {
    plCampos = Painel(this, "plCampos", QRect(0, 0, 254, 115), QFrame::Panel | QFrame::Raised);
    plMarcacao = Painel(plCampos, "plMarcacao", QRect(1, 1, 252, 89), QFrame::Box | QFrame::Sunken);

    Label1 = Rotulo(plMarcacao, "Label1", QStringLiteral("Marcação:"), 8, 15);
    cmbMarcacao = Lista(plMarcacao, "cmbMarcacao", QRect(62, 11, 70, 21));
    cmbMarcacao->addItems({QStringLiteral("Entrada1"), QStringLiteral("Saida1"), QStringLiteral("Entrada2"),
                           QStringLiteral("Saida2"), QStringLiteral("Extra1"), QStringLiteral("Extra2")});
    cmbMarcacao->setCurrentIndex(-1);

    Label3 = Rotulo(plMarcacao, "Label3", QStringLiteral("Codigo:"), 144, 15);
    eCodigo = Controle<QLineEdit>(plMarcacao, "eCodigo", QRect(183, 11, 57, 21));
    // At most 2 characters from the keyboard or a paste; the program may write longer codes.
    eCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(".{0,2}")), eCodigo));

    Label2 = Rotulo(plMarcacao, "Label2", QStringLiteral("Nome:"), 8, 54);
    cmbNome = Lista(plMarcacao, "cmbNome", QRect(41, 50, 199, 21));
    // the fields are named by their labels, for a screen reader
    Label1->setBuddy(cmbMarcacao);
    Label3->setBuddy(eCodigo);
    Label2->setBuddy(cmbNome);

    plData = Painel(plCampos, "plData", QRect(1, 90, 252, 24), QFrame::Panel | QFrame::Raised);
    lbData = Controle<QLabel>(plData, "lbData", QRect(8, 5, 120, 14), QStringLiteral("Data"));
    lbHora = Controle<QLabel>(plData, "lbHora", QRect(140, 5, 104, 14), QStringLiteral("Hora"));
    lbHora->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TfrmPonto::CriaOpcoes() {
    plOpcoes = Painel(plMarcacao, "plOpcoes", QRect(2, 2, 248, 85), QFrame::NoFrame);
    plOpcoes->setAutoFillBackground(true);
    plOpcoes->hide();

    ckbAviso = Controle<QCheckBox>(plOpcoes, "ckbAviso", QRect(6, 8, 60, 17), QStringLiteral("Avisar"));
    seTempo = Controle<TSpinEdit>(plOpcoes, "seTempo", QRect(68, 6, 42, 21), 0, 10);
    seTempo->setValue(0);
    lTempo = Rotulo(plOpcoes, "lTempo", QStringLiteral("mim. antes do horário"), 116, 10);

    ckbResumo = Controle<QCheckBox>(plOpcoes, "ckbResumo", QRect(6, 35, 190, 17),
                                    QStringLiteral("Mostra resumo. Mes inicia no dia"));
    seResumo = Controle<TSpinEdit>(plOpcoes, "seResumo", QRect(198, 33, 42, 21), 1, 31);
    seResumo->setValue(1);

    lCaminhoDados = Rotulo(plOpcoes, "lCaminhoDados", QStringLiteral("Pasta dados:"), 6, 63);
    eCaminhoDados = Controle<QLineEdit>(plOpcoes, "eCaminhoDados", QRect(72, 60, 144, 21));
    bbtnBaseDados = Controle<QPushButton>(plOpcoes, "bbtnBaseDados", QRect(218, 60, 22, 21));
    bbtnBaseDados->setIcon(QIcon(ImagemSvg(QStringLiteral(":/vozer/pasta.svg"), QSize(16, 16))));
    QFont negrito = bbtnBaseDados->font();
    negrito.setBold(true);
    bbtnBaseDados->setFont(negrito);
    bbtnBaseDados->setToolTip(QStringLiteral("Localizar Pasta"));
}

void TfrmPonto::CriaBotoes() {
    plBotoes = Painel(this, "plBotoes", QRect(254, 0, 91, 115), QFrame::Panel | QFrame::Raised);
    btnRegistrar = Botao(plBotoes, "btnRegistrar", QStringLiteral("&Registrar"), 3);
    btnRegistrar->setEnabled(false);
    btnRelatorio = Botao(plBotoes, "btnRelatorio", QStringLiteral("&Relatório"), 28);
    btnRelatorio->setEnabled(false);
    btnOpcoes = Botao(plBotoes, "btnOpcoes", QStringLiteral("&Opções"), 53);
    btnSair = Botao(plBotoes, "btnSair", QStringLiteral("&Minimizar"), 78);
}

void TfrmPonto::CriaBandeja() {
    pmIcone = new QMenu(this);
    pmIcone->setObjectName(QStringLiteral("pmIcone"));
    pmSobre = pmIcone->addAction(QStringLiteral("Sobre"));
    pmSobre->setObjectName(QStringLiteral("pmSobre"));
    pmRestaurar = pmIcone->addAction(QStringLiteral("Restaurar"));
    pmRestaurar->setObjectName(QStringLiteral("pmRestaurar"));
    pmSair = pmIcone->addAction(QStringLiteral("Sair"));
    pmSair->setObjectName(QStringLiteral("pmSair"));
    tiIcone = new QSystemTrayIcon(windowIcon(), this);
    tiIcone->setObjectName(QStringLiteral("tiIcone"));
    tiIcone->setToolTip(windowTitle());
    tiIcone->setContextMenu(pmIcone);
}

template <typename Emissor, typename Sinal>
void TfrmPonto::Liga(Emissor* emissor, Sinal sinal, void (TfrmPonto::*tratador)()) {
    connect(emissor, sinal, this, [this, tratador] { Protege([&] { (this->*tratador)(); }); });
}

void TfrmPonto::LigaEventos() {
    Liga(tmPonto, &QTimer::timeout, &TfrmPonto::tmPontoTimer);
    connect(envio_, &EnvioFila::pendentesMudaram, this, &TfrmPonto::AtualizaDica);
    connect(vigiaRelogio_, &VigiaRelogio::avisoMudou, this, &TfrmPonto::AvisaRelogio);
    // The toolkit reports the second click of a double click as DoubleClick, not Trigger:
    // each left click brings the window, and a double click does nothing more.
    connect(tiIcone, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason razao) {
        if (razao == QSystemTrayIcon::Trigger || razao == QSystemTrayIcon::DoubleClick)
            Protege([this] { tiIconeClick(); });
    });
    Liga(pmSobre, &QAction::triggered, &TfrmPonto::pmSobreClick);
    Liga(pmRestaurar, &QAction::triggered, &TfrmPonto::pmRestaurarClick);
    Liga(pmSair, &QAction::triggered, &TfrmPonto::pmSairClick);
    Liga(btnSair, &QPushButton::clicked, &TfrmPonto::btnSairClick);
    Liga(btnRegistrar, &QPushButton::clicked, &TfrmPonto::btnRegistrarClick);
    Liga(btnRelatorio, &QPushButton::clicked, &TfrmPonto::btnRelatorioClick);
    Liga(btnOpcoes, &QPushButton::clicked, &TfrmPonto::btnOpcoesClick);
    Liga(bbtnBaseDados, &QPushButton::clicked, &TfrmPonto::bbtnBaseDadosClick);
    Liga(cmbNome, &QComboBox::activated, &TfrmPonto::cmbNomeChange);
    Liga(eCodigo, &QLineEdit::textChanged, &TfrmPonto::eCodigoChange);
    for (QObject* observado : {static_cast<QObject*>(eCodigo), static_cast<QObject*>(eCaminhoDados),
                               static_cast<QObject*>(cmbNome->lineEdit()), static_cast<QObject*>(cmbMarcacao->lineEdit())})
        observado->installEventFilter(this);
}

// The start-up, in its fixed order. An error stops it where it is: the window opens as
// far as the start-up got, with the options panel showing the options in memory, and the
// error is shown.
void TfrmPonto::FormCreate() {
    try {
        const auto splash = MostraSplash();  // closed before the error box of a failed step
        MostraAcao(QStringLiteral("configurações"));
        nucleo_.CarregaOpcoes();
        IniciaRecursosBaseDados();
        if (!encerrado_) MostraOpcoes();
    } catch (const std::exception& erro) {
        MostraOpcoes();  // the panel holds the options loaded, so that no save writes others
        MostraExcecao(erro);
    }
}

void TfrmPonto::IniciaRecursosBaseDados() {
    MostraAcao(nucleo_.opcoes.BaseDados);
    if (!nucleo_.IniciaBaseDados()) {
        Encerra(0);
        return;
    }
    // An end asked for while a box of a step was up stops the start-up after that step.
    if (encerrado_) return;
    MostraAcao(QStringLiteral("pontos"));
    nucleo_.IniciaPontos();
    if (encerrado_) return;
    MostraAcao(QStringLiteral("usuarios"));
    nucleo_.IniciaUsuarios();
    if (encerrado_) return;
    if (nucleo_.usuarios.lista && nucleo_.usuarios.lista->Count() == 0) Msg().Informacao(TextoSemUsuarios);
    QString nomes;
    if (IniciaNomes(nomes)) {
        QStringList itens = nomes.split(QLatin1Char('\r'));
        itens.removeLast();  // after the last name's line break
        cmbNome->setModel(new QStringListModel(itens, cmbNome));  // thousands of names at once
        cmbNome->setCurrentIndex(-1);
    }
    envio_->Agora();  // what waited off-line, now that the database answered
    vigiaRelogio_->Confere();
}

void TfrmPonto::AtualizaDica() {
    QStringList linhas{windowTitle(), TextoPendentes(envio_->Pendentes()), vigiaRelogio_->Aviso()};
    linhas.removeAll(QString());
    tiIcone->setToolTip(linhas.join(QLatin1Char('\n')));
}

void TfrmPonto::AvisaRelogio(const QString& aviso) {
    AtualizaDica();
    if (!aviso.isEmpty()) tiIcone->showMessage(windowTitle(), aviso, QSystemTrayIcon::Warning);
}

void TfrmPonto::FormDestroy() {
    if (destruido_) return;
    destruido_ = true;
    tmPonto->stop();
    nucleo_.SalvaOpcoes();
    tiIcone->hide();
}

void TfrmPonto::Encerra(int codigo) {
    if (encerrado_) return;
    encerrado_ = true;
    codigoFim_ = codigo;
    FormDestroy();
    hide();
    ambiente_.Finaliza(codigo);
}

bool TfrmPonto::FormCloseQuery() {
    return Msg().Pergunta(QStringLiteral("Deseja realmente sair?"), Botoes::SimNao) == Resposta::Sim;
}

void TfrmPonto::closeEvent(QCloseEvent* evento) {
    bool fecha = encerrado_;
    if (!fecha) Protege([&] { fecha = FormCloseQuery(); });
    if (!fecha) {
        evento->ignore();
        return;
    }
    evento->accept();
    Encerra(0);
}

void TfrmPonto::changeEvent(QEvent* evento) {
    QWidget::changeEvent(evento);
    if (evento->type() == QEvent::WindowStateChange && isMinimized()) {
        EsqueceUsuario();
        QTimer::singleShot(0, this, [this] {
            if (isMinimized()) EscondeJanela();
        });
    }
}

// Hidden by the station (into the tray, after a punch, at the end); the window system's
// own unmapping, as on a change of workspace, leaves the employee chosen.
void TfrmPonto::hideEvent(QHideEvent* evento) {
    QWidget::hideEvent(evento);
    if (!evento->spontaneous()) EsqueceUsuario();
}

// Whoever brings the window back, from the tray or the task bar, finds no employee chosen:
// the next person at the desk gets neither the receipts nor the report of the last one.
void TfrmPonto::EsqueceUsuario() {
    eCodigo->clear();
    cmbNome->setEditText(QString());
    DefineAtual(nullptr);
    btnRelatorio->setEnabled(false);
}

// The next tick comes about a second after this one, in the middle of the clock's next
// second: ticks near a second's turn would, with a little delay, step over a second and
// miss the warning that belongs to it.
void TfrmPonto::tmPontoTimer() {
    tmPonto->setInterval(1500 - QTime::currentTime().msec());
    const QDateTime agora = Now();
    lbData->setText(DateToStr(agora.date()));
    lbHora->setText(TimeToStr(qint64{agora.time().msecsSinceStartOfDay()}));
    if (VerificaAviso()) {
        emit avisou();
        MostraJanela();
    }
}

// Into the tray the window goes unminimised: a window hidden in the minimised state is
// mapped iconic by the window manager when it is next shown (the state travels in its
// hints), and never comes up. Without a tray it stays minimised on the task bar.
void TfrmPonto::Esconde() {
    if (ambiente_.BandejaDisponivel())
        EscondeJanela();
    else
        showMinimized();
}

void TfrmPonto::EscondeJanela() {
    if (ambiente_.BandejaDisponivel()) hide();
}

// Shown, in its place, in front and with the focus; the code field's text selected, so
// that the next employee's code replaces the last one's.
void TfrmPonto::MostraJanela() {
    TrazParaFrente(*this);
    eCodigo->setFocus(Qt::OtherFocusReason);
    eCodigo->selectAll();
}

void TfrmPonto::tiIconeClick() { MostraJanela(); }

void TfrmPonto::pmSobreClick() { MostraSobre(); }

void TfrmPonto::pmRestaurarClick() { MostraJanela(); }

void TfrmPonto::pmSairClick() { Encerra(0); }

void TfrmPonto::btnSairClick() { Esconde(); }

void TfrmPonto::WMQueryEndSession() { Encerra(0); }

bool TfrmPonto::eventFilter(QObject* objeto, QEvent* evento) {
    switch (evento->type()) {
    case QEvent::KeyPress:
        if (objeto == eCodigo) return FiltraTeclaCodigo(evento);
        break;
    // A click on a list's text opens the list when the button comes up: opened at the
    // press, the list would take the release as a choice and close at once.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (objeto == cmbNome->lineEdit() || objeto == cmbMarcacao->lineEdit()) return true;
        break;
    case QEvent::MouseButtonRelease:
        if (objeto == cmbNome->lineEdit() || objeto == cmbMarcacao->lineEdit()) {
            static_cast<QComboBox*>(objeto->parent())->showPopup();
            return true;
        }
        break;
    case QEvent::FocusOut: {
        // Leaving the edit for another control of the window; not a message box or
        // another window taking the focus.
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
        if (objeto == eCaminhoDados && razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
            Protege([this] { eCaminhoDadosExit(); });
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(objeto, evento);
}
