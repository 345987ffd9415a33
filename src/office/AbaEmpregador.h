#pragma once

// The "Empregador" tab: the employer of the legal record, shown and saved.

#include <QWidget>

class Conexao;
class QComboBox;
class QLineEdit;
class QPushButton;

class AbaEmpregador : public QWidget {
    Q_OBJECT
public:
    AbaEmpregador(Conexao& conexao, int usuario, QWidget* parent = nullptr);

    void Recarrega();

private:
    void Grava();

    Conexao& conexao_;
    int usuario_;
    QComboBox* cbTipoDocumento;
    QLineEdit* edDocumento;
    QLineEdit* edNome;
    QLineEdit* edLocal;
    QLineEdit* edCnoCaepf;
    QLineEdit* edRegistro;
    QPushButton* btnGravar;
};
