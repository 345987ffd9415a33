#pragma once

// The dismissal of one employee: the date (today by default), then DesligaFuncionario.

#include <QDialog>

class Conexao;
class QDateEdit;

class DialogoDesligamento : public QDialog {
    Q_OBJECT
public:
    DialogoDesligamento(Conexao& conexao, int responsavel, int codigo, const QString& nome, QWidget* parent = nullptr);

private:
    void Desliga();

    Conexao& conexao_;
    int responsavel_;
    int codigo_;
    QDateEdit* edData;
};
