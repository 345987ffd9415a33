#pragma once

// The "Feriados" tab: the holidays of the year chosen, the national ones added at once,
// local ones added and removed by hand.

#include <QWidget>

class Conexao;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

class AbaFeriados : public QWidget {
    Q_OBJECT
public:
    AbaFeriados(Conexao& conexao, int usuario, QWidget* parent = nullptr);

    void Recarrega();

private:
    void AdicionaNacionais();
    void AdicionaLocal();
    void Remove();

    Conexao& conexao_;
    int usuario_;
    QSpinBox* sbAno;
    QTableWidget* tabela;
    QPushButton* btnNacionais;
    QDateEdit* edData;
    QLineEdit* edDescricao;
    QPushButton* btnAdicionar;
    QPushButton* btnRemover;
};
