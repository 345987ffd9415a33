#pragma once

// The "Funcionários" tab: every user in a table, searched as one types (code, name, CPF)
// and filtered by type and by one of the shifts the users have, with Incluir, Alterar and
// Desligar.

#include <QWidget>

class Conexao;
class FiltroFuncionarios;
class ModeloFuncionarios;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

class AbaFuncionarios : public QWidget {
    Q_OBJECT
public:
    AbaFuncionarios(Conexao& conexao, int usuario, QWidget* parent = nullptr);

    void Recarrega();

private:
    void Inclui();
    void Altera();
    void Desliga();
    void MudaTurno();
    int LinhaEscolhida() const;  // of the model, -1 for none

    Conexao& conexao_;
    int usuario_;
    ModeloFuncionarios* modelo_;
    FiltroFuncionarios* filtro_;
    QLineEdit* edPesquisa;
    QComboBox* cbTipo;
    QComboBox* cbTurno;
    QTableView* tabela;
    QPushButton* btnIncluir;
    QPushButton* btnAlterar;
    QPushButton* btnDesligar;
};
