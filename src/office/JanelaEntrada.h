#pragma once

// The sign-in: code and password of an administrator (category 1 or 5) with an office
// password. A wrong password holds the fields for a growing wait (AtrasoDeEntrada) without
// holding the program; the password field is emptied at every try.

#include "office/AtrasoDeEntrada.h"

#include <QDialog>

class Conexao;
class QLabel;
class QLineEdit;
class QPushButton;

class JanelaEntrada : public QDialog {
    Q_OBJECT
public:
    JanelaEntrada(Conexao& conexao, AtrasoDeEntrada atraso, QWidget* parent = nullptr);

    int UsuarioQueEntrou() const { return usuario_; }  // -1 until accepted

private:
    void Entra();
    void EsperaAntesDeNovaTentativa(qint64 ms);
    void MostraMensagem(const QString& texto);
    void HabilitaTentativa(bool habilitada);

    Conexao& conexao_;
    AtrasoDeEntrada atraso_;
    int usuario_ = -1;
    QLineEdit* edCodigo;
    QLineEdit* edSenha;
    QLabel* lbMensagem;
    QPushButton* btnEntrar;
};
