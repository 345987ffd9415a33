#pragma once

// Adding or changing an employee: code (fixed when changing), name, type, shift, CPF,
// admission and role. Gravar writes through GravaFuncionario; what it refuses is shown and
// the form stays open.

#include "office/CadastroFuncionarios.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

class FormularioFuncionario : public QDialog {
    Q_OBJECT
public:
    // Without funcionario, a new one.
    FormularioFuncionario(Conexao& conexao, int responsavel, const Funcionario* funcionario, QWidget* parent = nullptr);

private:
    void Grava();
    FichaFuncionario Ficha() const;

    Conexao& conexao_;
    int responsavel_;
    bool novo_;
    QLineEdit* edCodigo;
    QLineEdit* edNome;
    QComboBox* cbTipo;
    QComboBox* cbTurno;
    QLineEdit* edCpf;
    QLineEdit* edAdmissao;
    QLineEdit* edCargo;
};
