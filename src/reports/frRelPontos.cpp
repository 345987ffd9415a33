#include "reports/frRelPontos.h"

#include "attendance/uPontos.h"
#include "reports/FonteRelatorio.h"
#include "reports/LayoutRelPontos.h"
#include "reports/frVisualizacao.h"
#include "users/uUsuario.h"

TfrmRelPontos* frmRelPontos = nullptr;

TfrmRelPontos::TfrmRelPontos(QWidget* pai) : QWidget(pai) {
    setWindowTitle(QStringLiteral("Relatório"));
    qrRelatorio = LayoutRelPontos({
        [this](QString& valor) { qrtSemanaPrint(valor); },
        [this](QString& valor) { qrtNomePrint(valor); },
        [this](QString& valor) { qrtCod_UsuarioPrint(valor); },
        [this](QString& valor) { qrCreditoPrint(valor); },
        [this](QString& valor) { qrDebitoPrint(valor); },
        [this](QString& valor) { qrTotalPrint(valor); },
    });
    qPontos.DatabaseName = QStringLiteral("BASEVESK");
    qPontos.SQL << QStringLiteral("SELECT * FROM PONTOS");
}

TfrmRelPontos::~TfrmRelPontos() {
    if (frmRelPontos == this) frmRelPontos = nullptr;
}

void TfrmRelPontos::qrtSemanaPrint(QString& valor) const {
    // The stored weekday n is the weekday of the date n days after 30/12/1899.
    if (!valor.isEmpty()) valor = NomeDiaSemana(valor.toInt());
}

void TfrmRelPontos::qrtNomePrint(QString& valor) const {
    if (valor.isEmpty() || !ListaUsuarios) return;
    if (const TUsuario* usuario = ListaUsuarios->LocalizaCodigo(valor.toInt())) valor = usuario->Nome;
}

void TfrmRelPontos::qrtCod_UsuarioPrint(QString&) { CalculaTotaisPeriodo(TotalHoras, DebitoHoras, CreditoHoras); }

void TfrmRelPontos::qrCreditoPrint(QString& valor) const { valor = CreditoHoras; }

void TfrmRelPontos::qrDebitoPrint(QString& valor) const { valor = DebitoHoras; }

void TfrmRelPontos::qrTotalPrint(QString& valor) const { valor = TotalHoras; }

void TfrmRelPontos::Visualiza() {
    FonteConsulta fonte(qPontos);
    VisualizaRelatorio(PreparaRelatorio(qrRelatorio, fonte));
}

void MostraRelatorio(const QString& condicao) {
    if (!frmRelPontos) frmRelPontos = new TfrmRelPontos;
    frmRelPontos->qPontos.Close();
    frmRelPontos->qPontos.SQL[0] = QStringLiteral("SELECT * FROM PONTOS WHERE ") + condicao;
    frmRelPontos->qPontos.Open();
    frmRelPontos->Visualiza();
    delete frmRelPontos;
}
