/*
 * Asks for the period and the kind of punches to report, and previews the report from within the
 * dialog. MostraParametrosRelatorio fills Dados before it opens the window; a click on Visualizar
 * then copies the controls into the filter of Dados and passes Dados to MostraRelatorio. The
 * dialog stays open after a preview, so the choices can be changed and previewed again. Ocupado
 * spans each run, whether it succeeds or fails.
 */
#include "windows/frRelPontosPar.h"

#include "attendance/uPontos.h"
#include "windows/frRelPontos.h"
#include "settings/Falhas.h"
#include "attendance/uUsuario.h"
#include "windows/FonteFormulario.h"
#include "windows/JanelaPreparada.h"

#include <QCheckBox>
#include <QEvent>
#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

QPointer<TfrmRelPontosPar> frmRelPontosPar;

namespace {

constexpr int TamanhoMaximoData = 10;

// Takes no position, unlike Controle in Controles.h: the caller or a layout places the control.
// The parent comes last in the constructor call and owns the result.
template <typename Controle, typename... Argumentos>
Controle* Cria(QWidget* pai, const char* nome, Argumentos&&... argumentos) {
    auto* controle = new Controle(std::forward<Argumentos>(argumentos)..., pai);
    controle->setObjectName(QString::fromLatin1(nome));
    return controle;
}

}  // namespace

TfrmRelPontosPar::TfrmRelPontosPar(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("frmRelPontosPar"));
    setWindowTitle(QStringLiteral("Relatório das Marcaçãos de Vozer"));
    // This replaces the whole set of flags, so Qt::Dialog is named again. It belongs before the
    // first show, as changing the flags hides a visible window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(FonteFormulario());
    setFixedSize(348, 106);
    CriaFiltros();
    CriaBotoes();
}

// The filters sit in rows that size themselves to the font in use.
void TfrmRelPontosPar::CriaFiltros() {
    grpbFiltro = Cria<QGroupBox>(this, "grpbFiltro", QStringLiteral(" Filtros "));
    grpbFiltro->setGeometry(2, 2, 258, 102);
    rbtnDia = Cria<QRadioButton>(grpbFiltro, "rbtnDia", QStringLiteral("Dia atual"));
    rbtnSemana = Cria<QRadioButton>(grpbFiltro, "rbtnSemana", QStringLiteral("Semana atual"));
    rbtnMes = Cria<QRadioButton>(grpbFiltro, "rbtnMes", QStringLiteral("Mês atual"));
    // The four radio buttons exclude one another because they share grpbFiltro as parent. With one
    // checked from the start, exactly one of Dia, Semana, Mes and Periodo is true in the filter.
    rbtnMes->setChecked(true);
    rbtnDe = Cria<QRadioButton>(grpbFiltro, "rbtnDe", QStringLiteral("De"));
    eDe = Cria<QLineEdit>(grpbFiltro, "eDe");
    eDe->setMaxLength(TamanhoMaximoData);
    eDe->setToolTip(QStringLiteral("Colocar o Intervalo Dia inicial para a consulta"));
    Label2 = Cria<QLabel>(grpbFiltro, "Label2", QStringLiteral("até"));
    eAte = Cria<QLineEdit>(grpbFiltro, "eAte");
    eAte->setMaxLength(TamanhoMaximoData);
    eAte->setToolTip(QStringLiteral("Colocar o Intervalo a Dia final para a consulta"));
    auto* separador = Cria<QFrame>(grpbFiltro, "Bevel1");
    separador->setFrameShape(QFrame::HLine);
    separador->setFrameShadow(QFrame::Sunken);
    ckbAtrasado = Cria<QCheckBox>(grpbFiltro, "ckbAtrasado", QStringLiteral("Atrasado"));
    ckbAdiantado = Cria<QCheckBox>(grpbFiltro, "ckbAdiantado", QStringLiteral("Adiantado"));

    auto* linhas = new QVBoxLayout(grpbFiltro);
    linhas->setContentsMargins(4, 2, 4, 4);
    linhas->setSpacing(3);
    // Adds one row of controls, left to right, and returns it so that the caller can still add to
    // it.
    const auto linha = [linhas](std::initializer_list<QWidget*> controles) {
        auto* fila = new QHBoxLayout;
        fila->setSpacing(2);
        for (QWidget* controle : controles) fila->addWidget(controle);
        linhas->addLayout(fila);
        return fila;
    };
    linha({rbtnDia, rbtnSemana, rbtnMes});
    linha({rbtnDe, eDe, Label2, eAte});
    linhas->addWidget(separador);
    // The stretch takes the spare width, which keeps the two boxes together at the left.
    linha({ckbAtrasado, ckbAdiantado})->addStretch();
}

void TfrmRelPontosPar::CriaBotoes() {
    pnBotoes = Cria<QFrame>(this, "pnBotoes");
    // 262 + 86 = 348, the dialog's fixed width; the filter box ends at 2 + 258 = 260, two pixels
    // before this panel.
    pnBotoes->setGeometry(262, 0, 86, 106);
    // The tops are 32 apart for buttons 30 high, a gap of 2: the first covers 6 to 36 and the next
    // starts at 38.
    const auto botao = [this](const char* nome, int topo, const QString& texto, const QString& dica) {
        auto* btn = Cria<QPushButton>(pnBotoes, nome, texto);
        btn->setGeometry(4, topo, 78, 30);
        btn->setToolTip(dica);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a date
        // field would then click one of them.
        btn->setAutoDefault(false);
        return btn;
    };
    btnnLimpar = botao("btnnLimpar", 6, QStringLiteral("&Limpar"), QStringLiteral("Limpar Itens Selecionados"));
    bbtnVisualizar = botao("bbtnVisualizar", 38, QStringLiteral("&Visualizar"), QStringLiteral("Visualizar o Relatório"));
    btnSair = botao("btnSair", 70, QStringLiteral("Sai&r"), QStringLiteral("Sair da Seleção"));
    connect(bbtnVisualizar, &QPushButton::clicked, this, &TfrmRelPontosPar::bbtnVisualizarClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

// The style finds these icons in the desktop's icon theme, whose first search takes some
// milliseconds: they are looked up when the dialog is polished, before it first shows or
// is drawn, not while the station starts (it makes one such dialog then for its first use).
bool TfrmRelPontosPar::event(QEvent* evento) {
    if (evento->type() == QEvent::Polish) {
        btnnLimpar->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
        bbtnVisualizar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        btnSair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    }
    // The polish event goes on to QDialog too, which has its own work to do on it.
    return QDialog::event(evento);
}

void TfrmRelPontosPar::CarregaParametrosPontos() {
    // Null both when Dados was not filled and when there is no current user. The exception leaves
    // before the filter is touched, and the report is not started.
    const TUsuario* atual = Dados ? Dados->usuarios.atual : nullptr;
    if (!atual) throw Erro(QStringLiteral("Nenhum usuário selecionado."));
    // A reference, so the choices land in the Dados that bbtnVisualizarClick passes on right
    // after.
    TRelPontosPar& filtro = Dados->filtro;
    filtro.CodUsuario = atual->Codigo;
    filtro.Dia = rbtnDia->isChecked();
    filtro.Semana = rbtnSemana->isChecked();
    filtro.Mes = rbtnMes->isChecked();
    filtro.Periodo = rbtnDe->isChecked();
    // The date fields accept at most 10 characters, so the cut at 20 does not shorten what was
    // typed. The text goes over as it is, with no check here that it is a date.
    filtro.DataDe = eDe->text().left(20);
    filtro.DataAte = eAte->text().left(20);
    filtro.Atrasado = ckbAtrasado->isChecked();
    filtro.Adiantado = ckbAdiantado->isChecked();
}

void TfrmRelPontosPar::bbtnVisualizarClick() {
    // A click that arrives while a report is still being built starts no second one; it just
    // clears the flag.
    if (Ocupado) {
        Ocupado = false;
        return;
    }
    Ocupado = true;
    MostraFalhaColada(QStringLiteral("Erro ao Visualizar o Relatório.\r\nErro:"), [this] {
        // The filter has to be filled first, as MostraRelatorio selects the rows by it.
        CarregaParametrosPontos();
        MostraRelatorio(*Dados);
    });
    // Also after a failure, so that the next click previews again.
    Ocupado = false;
}

void MostraParametrosRelatorio(const DadosRelatorio& dados) {
    const auto janela = TomaJanela(frmRelPontosPar);
    // Set before exec(), as the Visualizar click finds its data only here; a window made ahead has
    // none until now.
    janela->Dados.emplace(dados);
    // The result is not needed, since previews run while the dialog is open. The window is freed
    // on return, which also turns frmRelPontosPar null.
    janela->exec();
}
