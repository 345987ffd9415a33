#pragma once

// The first start on a database without office passwords: the first administrator's code,
// name (for a code USUARIOS lacks) and password, typed twice.

#include <QDialog>

class Conexao;
class QLineEdit;

class JanelaPrimeiroAdministrador : public QDialog {
    Q_OBJECT
public:
    explicit JanelaPrimeiroAdministrador(Conexao& conexao, QWidget* parent = nullptr);

    int Administrador() const { return codigo_; }  // -1 until accepted

private:
    void Cria();

    Conexao& conexao_;
    int codigo_ = -1;
    QLineEdit* edCodigo;
    QLineEdit* edNome;
    QLineEdit* edSenha;
    QLineEdit* edRepeticao;
};
