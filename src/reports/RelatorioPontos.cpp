/*
 * Binds the layout's print-time rules to this object, reads the rows that the filter selects and
 * lays them out on pages. Abre comes before Prepara, because it stores the references that the
 * name and totals rules read. While the pages are prepared, one rule computes the period's hours
 * into three shared strings, and the credit, debit and total rules print them afterwards.
 */
#include "reports/RelatorioPontos.h"

#include "attendance/uPontos.h"
#include "data/RepositorioPontos.h"
#include "reports/FontePontos.h"
#include "store/Banco.h"
#include "reports/LayoutRelPontos.h"
#include "attendance/uUsuario.h"

RelatorioPontos::RelatorioPontos() {
    qrRelatorio = LayoutRelPontos({
        [this](QString& valor) { qrtSemanaPrint(valor); },
        [this](QString& valor) { qrtNomePrint(valor); },
        [this](QString& valor) { qrtCod_UsuarioPrint(valor); },
        [this](QString& valor) { qrCreditoPrint(valor); },
        [this](QString& valor) { qrDebitoPrint(valor); },
        [this](QString& valor) { qrTotalPrint(valor); },
    });
}

// An empty field stays empty, since toInt would make it 0, a Saturday; 1 gives 31/12/1899, a
// Sunday.
void RelatorioPontos::qrtSemanaPrint(QString& valor) const {
    // The stored weekday n is the weekday of the date n days after 30/12/1899.
    if (!valor.isEmpty()) valor = NomeDiaSemana(QDate(1899, 12, 30).addDays(valor.toInt()));
}

// A code that the list doesn't hold stays printed as the code.
void RelatorioPontos::qrtNomePrint(QString& valor) const {
    const TListaUsuarios* lista = dados_ ? dados_->usuarios.lista.get() : nullptr;
    if (valor.isEmpty() || !lista) return;
    if (const TUsuario* usuario = lista->LocalizaCodigo(valor.toInt())) valor = usuario->Nome;
}

void RelatorioPontos::qrtCod_UsuarioPrint(QString&) {
    if (dados_) CalculaTotaisPeriodo(dados_->banco, dados_->escala, dados_->filtro, TotalHoras, DebitoHoras, CreditoHoras);
}

void RelatorioPontos::qrCreditoPrint(QString& valor) const { valor = CreditoHoras; }

void RelatorioPontos::qrDebitoPrint(QString& valor) const { valor = DebitoHoras; }

void RelatorioPontos::qrTotalPrint(QString& valor) const { valor = TotalHoras; }

void RelatorioPontos::Abre(const DadosRelatorio& dados) {
    dados_.emplace(dados);
    pontos = RepositorioPontos(dados.banco.conexao()).Le(MontaConsultaPontos(dados.filtro));
}

RelatorioPreparado RelatorioPontos::Prepara() {
    FontePontos fonte(pontos);
    return PreparaRelatorio(qrRelatorio, fonte);
}
