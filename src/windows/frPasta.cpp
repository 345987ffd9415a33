#include "frPasta.h"

#include "Controles.h"
#include "FonteFormulario.h"

#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

TfrmPasta* frmPasta = nullptr;

TfrmPasta::TfrmPasta(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmPasta"));
    setWindowTitle(QStringLiteral("Seleção de Pasta"));
    setFixedSize(275, 273);
    setFont(FonteFormulario());

    lPasta = Controle<QLabel>(this, "lPasta", QRect(4, 8, 267, 16),
                              QStringLiteral("Selecione a pasta desejada e clique em OK."));

    Pastas = new QFileSystemModel(this);
    Pastas->setOption(QFileSystemModel::DontWatchForChanges);
    Pastas->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    Pastas->setRootPath(QStringLiteral("/"));

    ShellTreeView = Controle<QTreeView>(this, "ShellTreeView", QRect(4, 30, 267, 195));
    ShellTreeView->setModel(Pastas);
    ShellTreeView->setHeaderHidden(true);
    for (int coluna = 1; coluna < Pastas->columnCount(); ++coluna) ShellTreeView->hideColumn(coluna);
    ShellTreeView->setRootIsDecorated(false);
    ShellTreeView->setSelectionMode(QAbstractItemView::SingleSelection);
    ShellTreeView->expand(Pastas->index(QStringLiteral("/")));
    ShellTreeView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ShellTreeView, &QTreeView::customContextMenuRequested, this, &TfrmPasta::EscolheSobPonteiro);

    bbtnOk = Controle<QPushButton>(this, "bbtnOk", QRect(112, 238, 75, 25), QStringLiteral("&OK"));
    bbtnOk->setDefault(true);
    connect(bbtnOk, &QPushButton::clicked, this, &TfrmPasta::bbtnOkClick);

    bbtnCancelar = Controle<QPushButton>(this, "bbtnCancelar", QRect(194, 238, 75, 25), QStringLiteral("&Cancelar"));
    connect(bbtnCancelar, &QPushButton::clicked, this, &TfrmPasta::bbtnCancelarClick);
}

// OK with no folder selected leaves PastaSelecionada empty: the caller sees a cancel.
void TfrmPasta::bbtnOkClick() {
    const QModelIndexList escolhidas = ShellTreeView->selectionModel()->selectedRows();
    PastaSelecionada = escolhidas.isEmpty() ? QString() : Pastas->filePath(escolhidas.first());
    accept();
}

void TfrmPasta::bbtnCancelarClick() {
    PastaSelecionada.clear();
    reject();
}

void TfrmPasta::EscolheSobPonteiro(const QPoint& ponto) {
    const QModelIndex pasta = ShellTreeView->indexAt(ponto);
    if (pasta.isValid()) ShellTreeView->setCurrentIndex(pasta);
}

bool SelecionaPasta(QString& pasta) {
    if (!frmPasta) frmPasta = new TfrmPasta;
    frmPasta->PastaSelecionada.clear();
    frmPasta->exec();
    const QString escolhida = frmPasta->PastaSelecionada;
    delete frmPasta;
    frmPasta = nullptr;
    if (escolhida.isEmpty()) return false;
    pasta = escolhida;
    return true;
}
