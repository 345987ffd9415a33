#pragma once

// The dialog of one treatment of the punches: the fields its kind needs, filled in from a
// suggestion, and the reason; recorded by RegistraTratamento in the signed-in user's name.
// A refusal is shown in a box and leaves the dialog open.

#include "record/Tratamento.h"

#include <QDialog>
#include <QList>

class Conexao;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLineEdit;
class QSpinBox;

class DialogoTratamento : public QDialog {
    Q_OBJECT
public:
    // sugestao: the kind, the employee and the fields' first values; cancelaveis: the
    // treatments a cancellation may undo, the suggested one (sugestao.cancelado) chosen.
    DialogoTratamento(Conexao& conexao, const QString& responsavel, const Tratamento& sugestao,
                      const QList<Tratamento>& cancelaveis = {}, QWidget* parent = nullptr);

    // Once accepted: the treatment as recorded (its number, employee and day filled in).
    const Tratamento& Gravado() const { return gravado_; }

private:
    QDateTimeEdit* CampoMomento(const char* nome, const QDateTime& valor);
    Tratamento Pedido() const;
    void Grava();

    Conexao& conexao_;
    QString responsavel_;
    Tratamento sugestao_;
    Tratamento gravado_;
    QDateTimeEdit* edMomento = nullptr;  // the included mark, or the break's start
    QDateTimeEdit* edFim = nullptr;
    QComboBox* cbSentido = nullptr;
    QSpinBox* spNsr = nullptr;
    QDateEdit* edData = nullptr;
    QComboBox* cbAusencia = nullptr;
    QSpinBox* spMinutos = nullptr;
    QComboBox* cbTratamento = nullptr;
    QLineEdit* edMotivo;
};
