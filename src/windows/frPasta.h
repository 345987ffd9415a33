#pragma once

// The folder picker: a modal dialog with the folder tree of the file system, the home
// folder and the root at its top level.

#include <QDialog>
#include <QPointer>

class ArvorePastas;
class QLabel;
class QPushButton;
class QTreeView;

class TfrmPasta : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPasta(QWidget* parent = nullptr);

    QString PastaSelecionada;  // empty until OK confirms a folder

    void bbtnOkClick();
    void bbtnCancelarClick();

private:
    void EscolheSobPonteiro(const QPoint& ponto);

    QLabel* lPasta;
    QTreeView* ShellTreeView;
    ArvorePastas* Pastas;  // the tree's model
    QPushButton* bbtnOk;
    QPushButton* bbtnCancelar;
};

extern QPointer<TfrmPasta> frmPasta;  // the picker while SelecionaPasta shows it, else null

// True with the confirmed folder in pasta; false, pasta untouched, when cancelled or closed.
bool SelecionaPasta(QString& pasta);
