#include "office/AbaFeriados.h"

#include "Descricoes.h"
#include "data/TabelasVesk.h"
#include "office/CadastroFeriados.h"
#include "office/RotuloAcessivel.h"
#include "settings/Falhas.h"
#include "settings/Relogio.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

AbaFeriados::AbaFeriados(Conexao& conexao, int usuario, QWidget* parent) : QWidget(parent), conexao_(conexao), usuario_(usuario) {
    setObjectName(QStringLiteral("AbaFeriados"));
    const QDate hoje = Now().date();
    sbAno = new QSpinBox(this);
    sbAno->setObjectName(QStringLiteral("sbAno"));
    sbAno->setRange(1900, 9999);
    sbAno->setValue(hoje.year());
    tabela = new QTableWidget(0, 2, this);
    tabela->setObjectName(QStringLiteral("tabela"));
    tabela->setAccessibleName(QStringLiteral("Feriados"));
    tabela->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Descrição")});
    tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabela->setSelectionMode(QAbstractItemView::SingleSelection);
    tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabela->horizontalHeader()->setStretchLastSection(true);
    tabela->verticalHeader()->hide();
    btnNacionais = BotaoNomeado(QStringLiteral("Adicionar feriados &nacionais"), this, "btnNacionais");
    btnRemover = BotaoNomeado(QStringLiteral("Remo&ver"), this, "btnRemover");
    edData = new QDateEdit(hoje, this);
    edData->setObjectName(QStringLiteral("edData"));
    edData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edData->setCalendarPopup(true);
    edDescricao = CampoDeTexto(this, "edDescricao", TamanhoDescricaoFeriado);
    btnAdicionar = BotaoNomeado(QStringLiteral("A&dicionar"), this, "btnAdicionar");

    auto* ano = new QFormLayout;
    LinhaDoFormulario(ano, QStringLiteral("An&o"), sbAno);  // Alt+A opens the Arquivo menu
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnNacionais);
    botoes->addWidget(btnRemover);
    botoes->addStretch();
    auto* local = new QFormLayout;
    LinhaDoFormulario(local, QStringLiteral("Da&ta"), edData);
    LinhaDoFormulario(local, QStringLiteral("Descr&ição"), edDescricao);
    local->addRow(btnAdicionar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(ano);
    layout->addWidget(tabela, 1);
    layout->addLayout(botoes);
    layout->addLayout(local);

    connect(sbAno, &QSpinBox::valueChanged, this, &AbaFeriados::Recarrega);
    connect(btnNacionais, &QPushButton::clicked, this, &AbaFeriados::AdicionaNacionais);
    connect(btnAdicionar, &QPushButton::clicked, this, &AbaFeriados::AdicionaLocal);
    connect(edDescricao, &QLineEdit::returnPressed, this, &AbaFeriados::AdicionaLocal);
    connect(btnRemover, &QPushButton::clicked, this, &AbaFeriados::Remove);
    Recarrega();
}

void AbaFeriados::Recarrega() {
    tabela->setRowCount(0);
    MostraErroDe([&] {
        for (const Feriado& f : FeriadosDoAno(conexao_, sbAno->value())) {
            const int linha = tabela->rowCount();
            tabela->insertRow(linha);
            auto* data = new QTableWidgetItem(DataCurta(f.data));
            data->setData(Qt::UserRole, f.data);
            tabela->setItem(linha, 0, data);
            tabela->setItem(linha, 1, new QTableWidgetItem(f.descricao));
        }
    });
}

void AbaFeriados::AdicionaNacionais() {
    int adicionados = 0;
    if (!MostraErroDe([&] { adicionados = AdicionaFeriadosNacionais(conexao_, sbAno->value(), usuario_); })) return;
    Recarrega();
    Msg().Informacao(adicionados ? QStringLiteral("%1 feriado(s) nacional(is) de %2 adicionado(s).").arg(adicionados).arg(sbAno->value())
                                 : QStringLiteral("Os feriados nacionais de %1 já estavam cadastrados.").arg(sbAno->value()));
}

void AbaFeriados::AdicionaLocal() {
    const QDate data = edData->date();
    if (!MostraErroDe([&] { AdicionaFeriadoLocal(conexao_, {data, edDescricao->text()}, usuario_); })) return;
    edDescricao->clear();
    if (sbAno->value() != data.year()) sbAno->setValue(data.year());  // shows the holiday added
    else Recarrega();
}

void AbaFeriados::Remove() {
    const int linha = tabela->currentRow();
    if (linha < 0) return;
    const QDate data = tabela->item(linha, 0)->data(Qt::UserRole).toDate();
    if (Msg().Pergunta(QStringLiteral("Remover o feriado de %1 (%2)?").arg(DataCurta(data), tabela->item(linha, 1)->text()),
                       Botoes::SimNao) != Resposta::Sim)
        return;
    if (MostraErroDe([&] { RemoveFeriadoDaData(conexao_, data, usuario_); })) Recarrega();
}
