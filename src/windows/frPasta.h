#pragma once

// The folder picker: a modal dialog with the folder tree of the file system.

#include <QDialog>

class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

class TfrmPasta : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPasta(QWidget* parent = nullptr);

    QLabel* lPasta;
    QTreeView* ShellTreeView;
    QFileSystemModel* Pastas;
    QPushButton* bbtnOk;
    QPushButton* bbtnCancelar;

    QString PastaSelecionada;  // empty until OK confirms a folder

    void bbtnOkClick();
    void bbtnCancelarClick();

private:
    void EscolheSobPonteiro(const QPoint& ponto);
};

extern TfrmPasta* frmPasta;  // exists only while SelecionaPasta runs

// True with the confirmed folder in pasta; false, pasta untouched, when cancelled or closed.
bool SelecionaPasta(QString& pasta);
