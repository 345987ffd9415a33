#pragma once

// The "Turnos" tab: the shifts as the station loads them, each shown as a weekly grid
// (the four times of each weekday, whether it is a working day, the day's scheduled
// total as the station stores it) with its tolerances. The station's default is read
// only; a saved shift is changed in place and "Salvar alterações" writes it once
// something differs from what was saved. "Novo turno" starts a new one from the shift
// shown, "Copiar dia" copies the chosen day to the days ticked, "Salvar turno" adds it.
// Leaving a shift unsaved drops what was typed.

#include "office/CadastroTurnos.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class TDatabase;

class AbaTurnos : public QWidget {
    Q_OBJECT
public:
    // The grid's columns.
    enum Coluna { DiaUtil, PrimeiraHora, Total = PrimeiraHora + 4, Colunas };

    AbaTurnos(TDatabase& banco, int usuario, QWidget* parent = nullptr);

    void Recarrega();

private:
    void Mostra(int linha);  // of the list
    void MostraFicha(const FichaTurno& ficha, bool editavel);
    FichaTurno FichaDaGrade() const;
    LinhaDoTurno LinhaDaGrade(int linha) const;
    void AtualizaTotal(int linha);
    void NovoTurno();
    void CopiaDia();
    void Salva();
    void SalvaAlteracoes();
    void AtualizaBotoes();
    void Escolhe(int numero);  // the shift of that number in the list

    TDatabase& banco_;
    int usuario_;
    std::vector<TPontoConf> turnos_;
    bool editando_ = false;  // a new shift, not saved yet
    FichaTurno mostrada_;     // the saved shift as shown, to tell a change
    QListWidget* lista;
    QPushButton* btnNovo;
    QTableWidget* grade;
    QLineEdit* edToleraAcima;
    QLineEdit* edToleraAbaixo;
    QCheckBox* ckFeriados;
    std::array<QCheckBox*, 7> ckCopiarPara;  // by grid row
    QPushButton* btnCopiar;
    QPushButton* btnSalvar;
    QPushButton* btnSalvarAlteracoes;
};
