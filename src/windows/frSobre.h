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

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* lNome;
    QLabel* lVersao;
    QLabel* Label1;
    QLabel* lCompativel;
    QLabel* Label2;
    QPushButton* bbtnOk;

    void bbtnOkClick();

protected:
    void showEvent(QShowEvent* evento) override;  // FormShow: appends the versions

private:
    void AlinhaVersoes();
};

extern QPointer<TfrmSobre> frmSobre;  // the about box while MostraSobre shows it, else null

inline constexpr char VersaoPrograma[] = "V" VOZER_VERSAO;  // the version of project() in CMakeLists.txt
inline constexpr char VersaoServidorCompativel[] = "V3.3.2";

void MostraSobre();  // shows a new box modally; it is gone when this returns
