#include "office/AbaTurnos.h"

#include "data/TabelasVesk.h"
#include "office/RotuloAcessivel.h"
#include "settings/Falhas.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The grid runs Monday to Sunday, as the week is read.
int DiaDaLinha(int linha) { return DiasNaOrdemDasColunas[linha]; }

QString TituloDoTurno(const TPontoConf& turno) {
    return turno.Turno == 0 ? QStringLiteral("Turno 0 (padrão da estação)") : QStringLiteral("Turno %1").arg(turno.Turno);
}

QCheckBox* Caixa(const QString& rotulo, QWidget* pai, const QString& nome) {
    auto* caixa = new QCheckBox(rotulo, pai);
    caixa->setObjectName(nome);
    caixa->setAccessibleName(TextoSemAtalho(rotulo));
    return caixa;
}

}  // namespace

AbaTurnos::AbaTurnos(TDatabase& banco, int usuario, QWidget* parent) : QWidget(parent), banco_(banco), usuario_(usuario) {
    setObjectName(QStringLiteral("AbaTurnos"));
    lista = new QListWidget(this);
    lista->setObjectName(QStringLiteral("lista"));
    btnNovo = BotaoNomeado(QStringLiteral("&Novo turno"), this, "btnNovo");
    grade = new QTableWidget(7, Colunas, this);
    grade->setObjectName(QStringLiteral("grade"));
    grade->setHorizontalHeaderLabels({QStringLiteral("Dia útil"), QStringLiteral("Entrada"), QStringLiteral("Saída para o intervalo"),
                                      QStringLiteral("Volta do intervalo"), QStringLiteral("Saída"), QStringLiteral("Total do dia")});
    QStringList dias;
    for (int linha = 0; linha < 7; ++linha) dias << NomeDoDia(DiaDaLinha(linha));
    grade->setVerticalHeaderLabels(dias);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grade->setTabKeyNavigation(false);  // Tab leaves the grid; the arrows move inside it
    edToleraAcima = CampoDeTexto(this, "edToleraAcima", 8);
    edToleraAbaixo = CampoDeTexto(this, "edToleraAbaixo", 8);
    ckFeriados = Caixa(QStringLiteral("Considera os feria&dos"), this, QStringLiteral("ckFeriados"));
    auto* copia = new QGroupBox(QStringLiteral("Copiar o dia escolhido na grade para"), this);
    auto* destinos = new QHBoxLayout(copia);
    for (int linha = 0; linha < 7; ++linha) {
        ckCopiarPara[linha] = Caixa(dias[linha], copia, QStringLiteral("ckCopiar%1").arg(linha));
        destinos->addWidget(ckCopiarPara[linha]);
    }
    btnCopiar = BotaoNomeado(QStringLiteral("&Copiar dia"), this, "btnCopiar");
    destinos->addWidget(btnCopiar);
    destinos->addStretch();
    btnSalvar = BotaoNomeado(QStringLiteral("Sal&var turno"), this, "btnSalvar");
    btnSalvarAlteracoes = BotaoNomeado(QStringLiteral("Salvar al&terações"), this, "btnSalvarAlteracoes");

    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(RotuloDoCampo(QStringLiteral("&Lista de turnos"), lista));
    esquerda->addWidget(lista, 1);
    esquerda->addWidget(btnNovo);
    auto* direita = new QVBoxLayout;
    direita->addWidget(RotuloDoCampo(QStringLiteral("&Horário da semana"), grade));
    direita->addWidget(grade, 1);
    auto* tolerancias = new QFormLayout;
    LinhaDoFormulario(tolerancias, QStringLiteral("Tolerância ac&ima"), edToleraAcima);
    LinhaDoFormulario(tolerancias, QStringLiteral("Tolerância a&baixo"), edToleraAbaixo);
    tolerancias->addRow(ckFeriados);
    direita->addLayout(tolerancias);
    direita->addWidget(copia);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnSalvarAlteracoes);
    botoes->addWidget(btnSalvar);
    direita->addLayout(botoes);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(esquerda, 1);
    layout->addLayout(direita, 3);

    connect(lista, &QListWidget::currentRowChanged, this, &AbaTurnos::Mostra);
    connect(btnNovo, &QPushButton::clicked, this, &AbaTurnos::NovoTurno);
    connect(btnCopiar, &QPushButton::clicked, this, &AbaTurnos::CopiaDia);
    connect(btnSalvar, &QPushButton::clicked, this, &AbaTurnos::Salva);
    connect(btnSalvarAlteracoes, &QPushButton::clicked, this, &AbaTurnos::SalvaAlteracoes);
    connect(grade, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() != Total) AtualizaTotal(item->row());
        AtualizaBotoes();
    });
    for (QLineEdit* campo : {edToleraAcima, edToleraAbaixo}) connect(campo, &QLineEdit::textChanged, this, &AbaTurnos::AtualizaBotoes);
    connect(ckFeriados, &QCheckBox::toggled, this, &AbaTurnos::AtualizaBotoes);
    Recarrega();
}

void AbaTurnos::Recarrega() {
    const int escolhido = lista->currentRow();
    turnos_.clear();
    MostraErroDe([&] { turnos_ = TurnosDaEstacao(banco_); });
    const QSignalBlocker semSinal(lista);
    lista->clear();
    for (const TPontoConf& turno : turnos_) lista->addItem(TituloDoTurno(turno));
    editando_ = false;
    if (lista->count() == 0) return;
    lista->setCurrentRow(std::clamp(escolhido, 0, lista->count() - 1));
    Mostra(lista->currentRow());
}

// Leaving the new shift unsaved drops it.
void AbaTurnos::Mostra(int linha) {
    if (editando_ && linha != lista->count() - 1) {
        const QSignalBlocker semSinal(lista);
        delete lista->takeItem(lista->count() - 1);
        editando_ = false;
    }
    if (linha < 0 || static_cast<size_t>(linha) >= turnos_.size()) return;
    MostraFicha(FichaDoTurno(turnos_[linha]), turnos_[linha].Turno != 0);
}

void AbaTurnos::MostraFicha(const FichaTurno& ficha, bool editavel) {
    const QSignalBlocker semSinal(grade);
    for (int linha = 0; linha < 7; ++linha) {
        const LinhaDoTurno& dia = ficha.dias[DiaDaLinha(linha)];
        auto* util = new QTableWidgetItem;
        util->setFlags(editavel ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable
                                : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        util->setCheckState(dia.util ? Qt::Checked : Qt::Unchecked);
        util->setData(Qt::AccessibleTextRole, dia.util ? QStringLiteral("Sim") : QStringLiteral("Não"));
        grade->setItem(linha, DiaUtil, util);
        for (int k = 0; k < 4; ++k) {
            auto* hora = new QTableWidgetItem(dia.horas[k]);
            hora->setFlags(editavel ? hora->flags() | Qt::ItemIsEditable : hora->flags() & ~Qt::ItemIsEditable);
            grade->setItem(linha, PrimeiraHora + k, hora);
        }
        auto* total = new QTableWidgetItem;
        total->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grade->setItem(linha, Total, total);
        AtualizaTotal(linha);
    }
    edToleraAcima->setText(ficha.toleraAcima);
    edToleraAbaixo->setText(ficha.toleraAbaixo);
    ckFeriados->setChecked(ficha.feriados);
    for (QWidget* controle : std::initializer_list<QWidget*>{edToleraAcima, edToleraAbaixo, ckFeriados, btnCopiar})
        controle->setEnabled(editavel);
    for (QCheckBox* caixa : ckCopiarPara) caixa->setEnabled(editavel);
    mostrada_ = ficha;
    AtualizaBotoes();
}

// The saved shift is written only once it differs from what was saved; the new one at
// any time.
void AbaTurnos::AtualizaBotoes() {
    const int linha = lista->currentRow();
    const bool salvo = !editando_ && linha >= 0 && static_cast<size_t>(linha) < turnos_.size() && turnos_[linha].Turno != 0;
    btnSalvar->setEnabled(editando_);
    btnSalvarAlteracoes->setEnabled(salvo && FichaDaGrade() != mostrada_);
}

LinhaDoTurno AbaTurnos::LinhaDaGrade(int linha) const {
    LinhaDoTurno dia;
    dia.util = grade->item(linha, DiaUtil)->checkState() == Qt::Checked;
    for (int k = 0; k < 4; ++k) dia.horas[k] = grade->item(linha, PrimeiraHora + k)->text();
    return dia;
}

FichaTurno AbaTurnos::FichaDaGrade() const {
    FichaTurno ficha;
    for (int linha = 0; linha < 7; ++linha) ficha.dias[DiaDaLinha(linha)] = LinhaDaGrade(linha);
    ficha.toleraAcima = edToleraAcima->text();
    ficha.toleraAbaixo = edToleraAbaixo->text();
    ficha.feriados = ckFeriados->isChecked();
    return ficha;
}

// The total the station stores for the day (TOTAL), and so expects on it; empty while the
// line is not a day it can store.
void AbaTurnos::AtualizaTotal(int linha) {
    QTableWidgetItem* total = grade->item(linha, Total);
    if (!total || !grade->item(linha, DiaUtil)) return;
    for (int k = 0; k < 4; ++k)
        if (!grade->item(linha, PrimeiraHora + k)) return;
    QString texto;
    try {
        const DiaDoTurno dia = ::DiaDaLinha(LinhaDaGrade(linha), DiaDaLinha(linha));
        texto = HoraDoTurno(dia.total.value_or(0));
    } catch (const std::exception&) {
    }
    const QSignalBlocker semSinal(grade);
    total->setText(texto);
    grade->item(linha, DiaUtil)->setData(Qt::AccessibleTextRole, grade->item(linha, DiaUtil)->checkState() == Qt::Checked
                                                                      ? QStringLiteral("Sim")
                                                                      : QStringLiteral("Não"));
}

// The new shift starts as a copy of the one shown.
void AbaTurnos::NovoTurno() {
    const int linha = lista->currentRow();
    if (!editando_ && linha >= 0 && static_cast<size_t>(linha) < turnos_.size()) {
        const FichaTurno ficha = FichaDoTurno(turnos_[linha]);
        const QSignalBlocker semSinal(lista);
        lista->addItem(QStringLiteral("Novo turno (não salvo)"));
        lista->setCurrentRow(lista->count() - 1);
        editando_ = true;
        MostraFicha(ficha, true);
    }
    grade->setFocus();
}

void AbaTurnos::CopiaDia() {
    const int origem = grade->currentRow();
    if (origem < 0) {
        Msg().Aviso(QStringLiteral("Escolha na grade o dia a copiar."));
        return;
    }
    const LinhaDoTurno dia = LinhaDaGrade(origem);
    for (int linha = 0; linha < 7; ++linha) {
        if (linha == origem || !ckCopiarPara[linha]->isChecked()) continue;
        grade->item(linha, DiaUtil)->setCheckState(dia.util ? Qt::Checked : Qt::Unchecked);
        for (int k = 0; k < 4; ++k) grade->item(linha, PrimeiraHora + k)->setText(dia.horas[k]);
        ckCopiarPara[linha]->setChecked(false);
    }
}

void AbaTurnos::Salva() {
    if (!editando_) return;
    int numero = 0;
    if (!MostraErroDe([&] { numero = AdicionaTurnoDaGestao(banco_, TurnoDaFicha(FichaDaGrade()), usuario_); })) return;
    editando_ = false;
    Escolhe(numero);
    Msg().Informacao(QStringLiteral("Turno %1 salvo.").arg(numero));
}

void AbaTurnos::SalvaAlteracoes() {
    const int linha = lista->currentRow();
    if (!btnSalvarAlteracoes->isEnabled() || linha < 0 || static_cast<size_t>(linha) >= turnos_.size()) return;
    const int numero = turnos_[linha].Turno;
    if (!MostraErroDe([&] {
            TPontoConf turno = TurnoDaFicha(FichaDaGrade());
            turno.Turno = numero;
            AlteraTurnoDaGestao(banco_, turno, usuario_);
        }))
        return;
    Escolhe(numero);
    Msg().Informacao(QStringLiteral("Turno %1 alterado.").arg(numero));
}

void AbaTurnos::Escolhe(int numero) {
    Recarrega();
    for (size_t i = 0; i < turnos_.size(); ++i)
        if (turnos_[i].Turno == numero) lista->setCurrentRow(static_cast<int>(i));
}
