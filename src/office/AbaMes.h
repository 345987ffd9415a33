#pragma once

// The "Mês" tab: a month (the summary period of the station's options) and one or all
// employees; day by day their punches, late and early flags, day total, credit and debit,
// and the period's totals, as the station's punch report gives them. From there the
// report's preview, the reports of all employees exported to a folder, the timesheets
// (espelho de ponto) and the AEJ as vesk-admin writes them, the period's AFD and the
// journal's check.

#include "office/MesDaGestao.h"

#include <QWidget>
#include <memory>

class CertificadoCades;
class QBoxLayout;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class PainelTratamentos;
class TDatabase;

class AbaMes : public QWidget {
    Q_OBJECT
public:
    enum Coluna { Funcionario, Data, Dia, PrimeiraMarcacao, Atrasado = PrimeiraMarcacao + QuantidadeMarcacoes, Adiantado,
                  TotalDia, Credito, Debito, Colunas };

    // iniciaMes: the option IniciaMes, the day each period begins.
    AbaMes(TDatabase& banco, const QString& iniciaMes, QWidget* parent = nullptr);

    void Recarrega();  // the employees and the table
    // Below the table, the chosen employee's treated days, treated by the signed-in user.
    void MostraTratamentos(int responsavel);
    PeriodoMes Periodo() const;

    // Where the export and the AFD are written; asks in a folder dialog unless a test set it.
    void DefinePastaDeSaida(const QString& pasta) { pastaDeSaida_ = pasta; }

protected:
    // Read again each time the tab comes to the front: the other tabs change the employees,
    // shifts, holidays and employer it shows.
    void showEvent(QShowEvent* evento) override;

private:
    void MostraMes();
    void AcrescentaMes(const MesDoFuncionario& mes);
    QList<const TUsuario*> Escolhidos() const;
    QString PastaDeSaida(const QString& titulo);
    void Visualiza();
    void Exporta();
    void GeraAfd();
    void Verifica();

    // The timesheets and the AEJ, as vesk-admin espelho and aej write them; the AEJ and
    // the AFD signed with the certificate given.
    void MontaEspelhoEAej(QBoxLayout* layout);
    void ExportaEspelho();
    void ExportaAej();
    std::unique_ptr<CertificadoCades> Certificado();

    TDatabase& banco_;
    QString iniciaMes_;
    QString pastaDeSaida_;
    std::unique_ptr<FonteMes> fonte_;
    QDateEdit* edMes;
    QLabel* lbPeriodo;
    QComboBox* cbFuncionario;
    QTableWidget* tabela;
    QPushButton* btnVisualizar;
    QComboBox* cbFormato;
    QPushButton* btnExportar;
    QPushButton* btnAfd;
    QPushButton* btnVerificar;
    QComboBox* cbEspelho;
    QPushButton* btnEspelho;
    QLineEdit* edCertificado;
    QLineEdit* edSenhaCertificado;
    QPushButton* btnAej;
    PainelTratamentos* tratamentos_ = nullptr;
};
