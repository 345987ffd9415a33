/*
 * Lets the user pick one folder from the ArvorePastas tree in a modal dialog. The path in
 * PastaSelecionada is the whole result: OK fills it from the selected row, Cancelar clears it, and
 * the title bar's close button leaves it empty as it began. SelecionaPasta therefore looks at that
 * string and not at what exec() returns.
 */
#include "frPasta.h"

#include "ArvorePastas.h"
#include "Controles.h"
#include "FonteFormulario.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

QPointer<TfrmPasta> frmPasta;

TfrmPasta::TfrmPasta(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmPasta"));
    setWindowTitle(QStringLiteral("Seleção de Pasta"));
    setFixedSize(275, 273);
    setFont(FonteFormulario());

    lPasta = Controle<QLabel>(this, "lPasta", QRect(4, 8, 267, 16),
                              QStringLiteral("Selecione a pasta desejada e clique em OK."));

    // The dialog owns the model as its parent; setModel does not take ownership.
    Pastas = new ArvorePastas(this);
    Pastas->setObjectName(QStringLiteral("Pastas"));

    ShellTreeView = Controle<QTreeView>(this, "ShellTreeView", QRect(4, 30, 267, 195));
    ShellTreeView->setModel(Pastas);
    ShellTreeView->setHeaderHidden(true);
    // The top entries get no arrow of their own, so the loop below opens them.
    ShellTreeView->setRootIsDecorated(false);
    ShellTreeView->setSelectionMode(QAbstractItemView::SingleSelection);
    // Both top entries open: the home folder's own folders (the data folder's hidden
    // .local among them) and the root's.
    for (int linha = 0; linha < Pastas->rowCount(); ++linha) ShellTreeView->expand(Pastas->index(linha, 0));
    // A right click sends the signal connected below; no menu appears, the row under the pointer
    // is just selected.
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
    // A point below the last row gives an invalid index, and the selection stays as it was.
    if (pasta.isValid()) ShellTreeView->setCurrentIndex(pasta);
}

bool SelecionaPasta(QString& pasta) {
    TfrmPasta janela;
    // The dialog lives on the stack; the QPointer turns null by itself when it is destroyed on
    // return.
    frmPasta = &janela;
    janela.exec();
    if (janela.PastaSelecionada.isEmpty()) return false;
    pasta = janela.PastaSelecionada;
    return true;
}
