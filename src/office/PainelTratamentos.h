#pragma once

// The treated month under the office's "Mês" tab, for the employee and period chosen
// there: one row per day with the marks as made and as treated (included "(I)",
// pre-marked "(P)", disregarded "(D)" and struck out), the day's worked, night, extra and
// missing time, suppressed break, rest between journeys lacking and absence, as the
// treated month computes them (ApuraMes); below, the period's treatments with reason, who
// and when. Its buttons open the dialog of each treatment, suggested from the day and the
// mark selected, recorded in the signed-in user's name; the view is read again after.

#include "office/MesDaGestao.h"
#include "record/Tratamento.h"

#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;
class TDatabase;

class PainelTratamentos : public QWidget {
    Q_OBJECT
public:
    // Roles of the table's items: a day's date (the Data column) and a mark's NSR and moment.
    enum Papel { PapelData = Qt::UserRole, PapelNsr, PapelMomento, PapelSemSaida };
    enum ColunaTratamento { Numero, DiaTratado, Descricao, Motivo, Responsavel, Gravacao, Situacao, ColunasTratamento };

    // responsavel: the code of the signed-in user.
    PainelTratamentos(TDatabase& banco, int responsavel, QWidget* parent = nullptr);

    // codigo: the employee's (none: every employee, which is not treated here).
    void Mostra(const QVariant& codigo, const PeriodoMes& periodo);

private:
    void Recarrega();
    void MostraDias();
    void MostraTratamentos();
    void Trata(TipoTratamento tipo, const QString& titulo);  // titulo: the button's, for its dialog
    std::optional<Tratamento> Sugestao(TipoTratamento tipo) const;
    QDate DiaEscolhido() const;
    QList<Tratamento> Cancelaveis() const;

    TDatabase& banco_;
    QString responsavel_;
    std::optional<int> codigo_;
    PeriodoMes periodo_;
    QList<Tratamento> tratamentos_;  // of the employee in the period, cancellations included
    QLabel* lbSituacao;
    QTableWidget* tbDias;
    QTableWidget* tbTratamentos;
    QList<QPushButton*> botoes_;
};
