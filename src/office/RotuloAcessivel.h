#pragma once

// The office's controls, made here so that each carries an accessible name equal to its
// visible label, without the mnemonic's "&" (screen readers then say what the eye reads),
// and an object name by which tests find it.

#include <QString>

class QDialog;
class QDialogButtonBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

QString TextoSemAtalho(const QString& rotulo);  // "&Código" -> "Código", "A && B" -> "A & B"

// The label of a field (its mnemonic reaching the field), the field named alike.
QLabel* RotuloDoCampo(const QString& rotulo, QWidget* campo);
// A row of the form: the label and the field, as RotuloDoCampo makes them.
void LinhaDoFormulario(QFormLayout* formulario, const QString& rotulo, QWidget* campo);
QPushButton* BotaoNomeado(const QString& rotulo, QWidget* pai, const char* nome);  // nome: the object's

// A line field of the window, found by tests through its object name; tamanho 0: no limit.
QLineEdit* CampoDeTexto(QWidget* pai, const char* nome, int tamanho = 0);
QLineEdit* CampoDeCodigo(QWidget* pai);  // edCodigo: a user's code, digits only

// A dialog's buttons: the one that does its work (default, object name nomeAceitar) and
// Cancelar (btnCancelar), which rejects the dialog.
struct BotoesDoDialogo {
    QDialogButtonBox* caixa;
    QPushButton* aceitar;
};
BotoesDoDialogo CriaBotoesDoDialogo(QDialog* dialogo, const QString& rotuloAceitar, const char* nomeAceitar);
