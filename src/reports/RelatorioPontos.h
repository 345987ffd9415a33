#pragma once

// The punch report without a window: its layout, the rows that feed it, the print-time
// rules and the period totals they fill in. The station's report window and the admin
// tool's batch both prepare their pages here.

#include "data/ConsultaPontos.h"
#include "data/DiaPonto.h"
#include "reports/LayoutRelatorio.h"
#include "reports/RelatorioPreparado.h"

#include <optional>
#include <vector>

struct Escala;
class TDatabase;
class TRelPontosPar;
struct UsuariosEstacao;

// What the punch report reads, and the filter that picks its rows (the report window
// sets it; the summary after a punch leaves its own in it).
struct DadosRelatorio {
    TDatabase& banco;
    const Escala& escala;              // the expected hours of the period's totals
    const UsuariosEstacao& usuarios;   // the employees' names, and the one at the window
    TRelPontosPar& filtro;
};

class RelatorioPontos {
public:
    RelatorioPontos();
    RelatorioPontos(const RelatorioPontos&) = delete;  // the layout's rules refer to this object
    RelatorioPontos& operator=(const RelatorioPontos&) = delete;

    LayoutRelatorio qrRelatorio;
    std::vector<DiaPonto> pontos;  // the rows of the report, in date order
    // The period's hours, filled while the title prints and printed by the summary.
    QString TotalHoras;
    QString DebitoHoras;
    QString CreditoHoras;

    void qrtSemanaPrint(QString& valor) const;
    void qrtNomePrint(QString& valor) const;
    void qrtCod_UsuarioPrint(QString& valor);
    void qrCreditoPrint(QString& valor) const;
    void qrDebitoPrint(QString& valor) const;
    void qrTotalPrint(QString& valor) const;

    // Reads the rows that the filter selects; the print-time rules read dados too.
    void Abre(const DadosRelatorio& dados);
    // The pages of the rows read.
    RelatorioPreparado Prepara();

private:
    std::optional<DadosRelatorio> dados_;
};
