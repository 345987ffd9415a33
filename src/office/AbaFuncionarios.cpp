#include "office/AbaFuncionarios.h"

#include "Descricoes.h"
#include "office/DialogoDesligamento.h"
#include "office/FormularioFuncionario.h"
#include "office/ModeloFuncionarios.h"
#include "office/RotuloAcessivel.h"
#include "settings/Falhas.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <set>

namespace {

constexpr int ComSemTurno = -1;  // item of the shift filter: users without a shift

std::optional<int> Escolha(const QComboBox* caixa) {
    const QVariant dado = caixa->currentData();
    return dado.isValid() ? std::optional<int>(dado.toInt()) : std::nullopt;
}

}  // namespace

AbaFuncionarios::AbaFuncionarios(Conexao& conexao, int usuario, QWidget* parent)
    : QWidget(parent), conexao_(conexao), usuario_(usuario) {
    setObjectName(QStringLiteral("AbaFuncionarios"));
    modelo_ = new ModeloFuncionarios(this);
    filtro_ = new FiltroFuncionarios(this);
    filtro_->setSourceModel(modelo_);

    edPesquisa = CampoDeTexto(this, "edPesquisa");
    edPesquisa->setClearButtonEnabled(true);
    cbTipo = new QComboBox(this);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    cbTipo->addItem(QStringLiteral("Todos"));
    for (int tipo = 0; tipo <= 4; ++tipo) cbTipo->addItem(NomeTipo(tipo), tipo);
    cbTurno = new QComboBox(this);
    cbTurno->setObjectName(QStringLiteral("cbTurno"));
    // Wide enough for "Turno 32767" without measuring every item: with a thousand shifts
    // that measuring took a quarter of the tab's opening.
    cbTurno->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbTurno->setMinimumContentsLength(QStringLiteral("Turno 32767").size());
    tabela = new QTableView(this);
    tabela->setObjectName(QStringLiteral("tabela"));
    tabela->setAccessibleName(QStringLiteral("Funcionários"));
    tabela->setModel(filtro_);
    tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabela->setSelectionMode(QAbstractItemView::SingleSelection);
    tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabela->setSortingEnabled(true);
    tabela->sortByColumn(0, Qt::AscendingOrder);
    tabela->horizontalHeader()->setStretchLastSection(true);
    tabela->verticalHeader()->hide();
    btnIncluir = BotaoNomeado(QStringLiteral("&Incluir"), this, "btnIncluir");
    btnAlterar = BotaoNomeado(QStringLiteral("A&lterar"), this, "btnAlterar");
    btnDesligar = BotaoNomeado(QStringLiteral("&Desligar"), this, "btnDesligar");

    auto* filtros = new QFormLayout;
    LinhaDoFormulario(filtros, QStringLiteral("&Pesquisar"), edPesquisa);
    LinhaDoFormulario(filtros, QStringLiteral("&Tipo"), cbTipo);
    LinhaDoFormulario(filtros, QStringLiteral("Tur&no"), cbTurno);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnIncluir);
    botoes->addWidget(btnAlterar);
    botoes->addWidget(btnDesligar);
    botoes->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filtros);
    layout->addWidget(tabela, 1);
    layout->addLayout(botoes);

    connect(edPesquisa, &QLineEdit::textChanged, filtro_, &FiltroFuncionarios::DefineTexto);
    connect(cbTipo, &QComboBox::currentIndexChanged, this, [this] { filtro_->DefineTipo(Escolha(cbTipo)); });
    connect(cbTurno, &QComboBox::currentIndexChanged, this, &AbaFuncionarios::MudaTurno);
    connect(btnIncluir, &QPushButton::clicked, this, &AbaFuncionarios::Inclui);
    connect(btnAlterar, &QPushButton::clicked, this, &AbaFuncionarios::Altera);
    connect(btnDesligar, &QPushButton::clicked, this, &AbaFuncionarios::Desliga);
    connect(tabela, &QTableView::activated, this, &AbaFuncionarios::Altera);
    Recarrega();
}

// The shift filter offers the shifts the users have: another would show no one, and
// reading every schedule for it costs as much as a fifth of the list's load.
void AbaFuncionarios::Recarrega() {
    QList<Funcionario> funcionarios;
    MostraErroDe([&] { funcionarios = LeFuncionarios(conexao_); });
    std::set<int> turnos;
    for (const Funcionario& f : funcionarios)
        if (f.usuario.Turno) turnos.insert(*f.usuario.Turno);
    modelo_->Define(std::move(funcionarios));
    const QVariant turnoEscolhido = cbTurno->currentData();
    const QSignalBlocker semSinal(cbTurno);
    cbTurno->clear();
    cbTurno->addItem(QStringLiteral("Todos"));
    cbTurno->addItem(QStringLiteral("Sem turno"), ComSemTurno);
    for (const int turno : turnos) cbTurno->addItem(QStringLiteral("Turno %1").arg(turno), turno);
    cbTurno->setCurrentIndex(std::max(0, cbTurno->findData(turnoEscolhido)));
}

void AbaFuncionarios::MudaTurno() {
    const std::optional<int> turno = Escolha(cbTurno);
    filtro_->DefineTurno(turno == ComSemTurno ? std::optional<int>(FiltroFuncionarios::SemTurno) : turno);
}

int AbaFuncionarios::LinhaEscolhida() const {
    const QModelIndex atual = tabela->currentIndex();
    return atual.isValid() ? filtro_->mapToSource(atual).row() : -1;
}

void AbaFuncionarios::Inclui() {
    if (FormularioFuncionario(conexao_, usuario_, nullptr, this).exec() == QDialog::Accepted) Recarrega();
}

void AbaFuncionarios::Altera() {
    const int linha = LinhaEscolhida();
    if (linha < 0) return;
    const Funcionario funcionario = modelo_->Do(linha);
    if (FormularioFuncionario(conexao_, usuario_, &funcionario, this).exec() == QDialog::Accepted) Recarrega();
}

void AbaFuncionarios::Desliga() {
    const int linha = LinhaEscolhida();
    if (linha < 0) return;
    const TUsuario& u = modelo_->Do(linha).usuario;
    if (DialogoDesligamento(conexao_, usuario_, u.Codigo, u.Nome, this).exec() == QDialog::Accepted) Recarrega();
}
