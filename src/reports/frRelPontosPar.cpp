/*
 * Lets the user choose the period and the late or early marks of the punch report, and previews
 * it. The preview button copies the controls to the shared RelPontosPar before MontaSQLPontos
 * makes the condition that goes to MostraRelatorio. The dialog stays open after a preview or a
 * failure, for another choice. It lives for one modal run, during which frmRelPontosPar points to
 * it.
 */
#include "reports/frRelPontosPar.h"

#include "attendance/uPontos.h"
#include "reports/frRelPontos.h"
#include "settings/Erro.h"
#include "settings/Mensagens.h"
#include "users/uUsuario.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <memory>

TfrmRelPontosPar* frmRelPontosPar = nullptr;

namespace {

constexpr int TamanhoMaximoData = 10;

// The parent goes last, where Qt's widget constructors take it, and it owns the control, so
// nothing here deletes one.
template <typename Controle, typename... Argumentos>
Controle* Cria(QWidget* pai, const char* nome, QRect posicao, Argumentos&&... argumentos) {
    auto* controle = new Controle(std::forward<Argumentos>(argumentos)..., pai);
    controle->setObjectName(QString::fromLatin1(nome));
    controle->setGeometry(posicao);
    return controle;
}

}  // namespace

TfrmRelPontosPar::TfrmRelPontosPar(QWidget* pai) : QDialog(pai) {
    setWindowTitle(QStringLiteral("Relatório das Marcaçãos de Vozer"));
    // With CustomizeWindowHint the title bar has just the buttons listed, so there is no maximise
    // button on this dialog of fixed size.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QFont fonte = font();
    fonte.setPointSize(8);
    setFont(fonte);
    // The controls sit at fixed pixels and don't follow the size: the button panel starts at 262
    // and is 86 wide, which gives the 348.
    setFixedSize(348, 106);
    CriaFiltros();
    CriaBotoes();
}

TfrmRelPontosPar::~TfrmRelPontosPar() {
    // The comparison keeps another instance's destruction from clearing the pointer to the open
    // dialog.
    if (frmRelPontosPar == this) frmRelPontosPar = nullptr;
}

void TfrmRelPontosPar::CriaFiltros() {
    grpbFiltro = Cria<QGroupBox>(this, "grpbFiltro", {4, 2, 254, 100}, QStringLiteral(" Filtros "));
    // The four radio buttons share the group box as parent, which makes them exclude one another;
    // one moved to another parent would no longer take part.
    rbtnDia = Cria<QRadioButton>(grpbFiltro, "rbtnDia", {8, 18, 76, 18}, QStringLiteral("Dia atual"));
    rbtnSemana = Cria<QRadioButton>(grpbFiltro, "rbtnSemana", {86, 18, 92, 18}, QStringLiteral("Semana atual"));
    rbtnMes = Cria<QRadioButton>(grpbFiltro, "rbtnMes", {180, 18, 72, 18}, QStringLiteral("Mês atual"));
    // The month is checked from the start, so that a period is chosen even if the user touches
    // nothing.
    rbtnMes->setChecked(true);
    rbtnDe = Cria<QRadioButton>(grpbFiltro, "rbtnDe", {8, 44, 40, 18}, QStringLiteral("De"));
    eDe = Cria<QLineEdit>(grpbFiltro, "eDe", {50, 42, 84, 22});
    eDe->setMaxLength(TamanhoMaximoData);
    eDe->setToolTip(QStringLiteral("Colocar o Intervalo Dia inicial para a consulta"));
    Label2 = Cria<QLabel>(grpbFiltro, "Label2", {140, 42, 24, 22}, QStringLiteral("até"));
    Label2->setAlignment(Qt::AlignCenter);
    eAte = Cria<QLineEdit>(grpbFiltro, "eAte", {166, 42, 84, 22});
    eAte->setMaxLength(TamanhoMaximoData);
    eAte->setToolTip(QStringLiteral("Colocar o Intervalo a Dia final para a consulta"));
    auto* separador = Cria<QFrame>(grpbFiltro, "Bevel1", {8, 70, 238, 2});
    separador->setFrameShape(QFrame::HLine);
    separador->setFrameShadow(QFrame::Sunken);
    ckbAtrasado = Cria<QCheckBox>(grpbFiltro, "ckbAtrasado", {8, 77, 100, 18}, QStringLiteral("Atrasado"));
    ckbAdiantado = Cria<QCheckBox>(grpbFiltro, "ckbAdiantado", {150, 77, 100, 18}, QStringLiteral("Adiantado"));
}

void TfrmRelPontosPar::CriaBotoes() {
    pnBotoes = Cria<QFrame>(this, "pnBotoes", {262, 0, 86, 106});
    const auto botao = [this](const char* nome, int topo, const QString& texto, QStyle::StandardPixmap figura,
                              const QString& dica) {
        auto* btn = Cria<QPushButton>(pnBotoes, nome, {4, topo, 78, 30}, style()->standardIcon(figura), texto);
        btn->setToolTip(dica);
        // Otherwise Enter in a date field could press one of these buttons, as QDialog does with
        // auto-default ones.
        btn->setAutoDefault(false);
        return btn;
    };
    btnnLimpar = botao("btnnLimpar", 6, QStringLiteral("&Limpar"), QStyle::SP_DialogResetButton,
                       QStringLiteral("Limpar Itens Selecionados"));
    bbtnVisualizar = botao("bbtnVisualizar", 38, QStringLiteral("&Visualizar"), QStyle::SP_FileDialogContentsView,
                           QStringLiteral("Visualizar o Relatório"));
    btnSair = botao("btnSair", 70, QStringLiteral("Sai&r"), QStyle::SP_DialogCloseButton,
                    QStringLiteral("Sair da Seleção"));
    connect(bbtnVisualizar, &QPushButton::clicked, this, &TfrmRelPontosPar::bbtnVisualizarClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmRelPontosPar::CarregaParametrosPontos() {
    // Checked before the first assignment, so a failure leaves the earlier parameters whole.
    if (!UsuarioAtual) throw Erro(QStringLiteral("Nenhum usuário selecionado."));
    RelPontosPar.CodUsuario = UsuarioAtual->Codigo;
    // At most one of these four is true, since the radio buttons exclude one another.
    RelPontosPar.Dia = rbtnDia->isChecked();
    RelPontosPar.Semana = rbtnSemana->isChecked();
    RelPontosPar.Mes = rbtnMes->isChecked();
    RelPontosPar.Periodo = rbtnDe->isChecked();
    RelPontosPar.DataDe = eDe->text().left(20);
    RelPontosPar.DataAte = eAte->text().left(20);
    RelPontosPar.Atrasado = ckbAtrasado->isChecked();
    RelPontosPar.Adiantado = ckbAdiantado->isChecked();
}

void TfrmRelPontosPar::bbtnVisualizarClick() {
    // A click that comes while a preview is still running starts no second one; it only clears the
    // mark.
    if (Ocupado) {
        Ocupado = false;
        return;
    }
    Ocupado = true;
    // Qt doesn't support exceptions that leave a slot through its event loop, so a failure ends
    // here as a message.
    try {
        CarregaParametrosPontos();
        MostraRelatorio(MontaSQLPontos());
    } catch (const std::exception& e) {
        Msg().Erro(QStringLiteral("Erro ao Visualizar o Relatório.\r\nErro:") + MensagemDe(e));
    }
    // Also after a failure, so that the next click previews again.
    Ocupado = false;
}

void MostraParametrosRelatorio() {
    if (!frmRelPontosPar) frmRelPontosPar = new TfrmRelPontosPar;
    // Deletes the dialog on return, also when exec throws; its destructor then clears
    // frmRelPontosPar, and the next call creates a new dialog with the default choices.
    const std::unique_ptr<TfrmRelPontosPar> janela(frmRelPontosPar);
    janela->Ocupado = false;
    janela->exec();
}
