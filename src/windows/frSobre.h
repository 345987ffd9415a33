#pragma once

// The about box: product name, the program's version and the oldest compatible server.

#include <QDialog>
#include <QPointer>

class QFrame;
class QLabel;
class QPushButton;

class TfrmSobre : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSobre(QWidget* parent = nullptr);

    void bbtnOkClick();

protected:
    void showEvent(QShowEvent* evento) override;  // FormShow: appends the versions

private:
    void AlinhaVersoes();

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* lNome;
    QLabel* lVersao;
    QLabel* Label1;
    QLabel* lCompativel;
    QLabel* Label2;
    QPushButton* bbtnOk;
};

extern QPointer<TfrmSobre> frmSobre;  // made ahead by the main block, or shown by MostraSobre; else null

inline constexpr char VersaoPrograma[] = "V" VOZER_VERSAO;  // the version of project() in CMakeLists.txt
inline constexpr char VersaoServidorCompativel[] = "V3.3.2";

void MostraSobre();  // shows the box made ahead (or a new one) modally and frees it
