#include "office/DialogoTratamento.h"

#include "office/RotuloAcessivel.h"
#include "office/TextosDoTratamento.h"
#include "record/RegistroDeTratamento.h"
#include "settings/Falhas.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int TamanhoDoMotivo = 150;  // TRATAMENTOS.MOTIVO
constexpr int MaiorNsr = 999999999;   // nine digits in the AFD
constexpr int MinutosDeUmDia = 24 * 60;

const QList<TipoAusencia> Ausencias = {TipoAusencia::DescansoSemanal, TipoAusencia::FaltaInjustificada,
                                       TipoAusencia::CreditoBancoHoras, TipoAusencia::CompensacaoBancoHoras,
                                       TipoAusencia::FolgaFeriado};

QSpinBox* CampoNumerico(QWidget* pai, const char* nome, int minimo, int maximo, int valor) {
    auto* campo = new QSpinBox(pai);
    campo->setObjectName(QLatin1String(nome));
    campo->setRange(minimo, maximo);
    campo->setValue(valor);
    return campo;
}

}  // namespace

DialogoTratamento::DialogoTratamento(Conexao& conexao, const QString& responsavel, const Tratamento& sugestao,
                                     const QList<Tratamento>& cancelaveis, QWidget* parent)
    : QDialog(parent), conexao_(conexao), responsavel_(responsavel), sugestao_(sugestao) {
    setObjectName(QStringLiteral("DialogoTratamento"));
    auto* formulario = new QFormLayout;
    switch (sugestao.tipo) {
    case TipoTratamento::Inclusao:
        edMomento = CampoMomento("edMomento", sugestao.momento);
        LinhaDoFormulario(formulario, QStringLiteral("Data e &hora"), edMomento);
        cbSentido = new QComboBox(this);
        cbSentido->setObjectName(QStringLiteral("cbSentido"));
        cbSentido->addItem(QStringLiteral("Entrada"), QVariant::fromValue(static_cast<int>(TipoMarcacao::Entrada)));
        cbSentido->addItem(QStringLiteral("Saída"), QVariant::fromValue(static_cast<int>(TipoMarcacao::Saida)));
        cbSentido->setCurrentIndex(sugestao.sentido == TipoMarcacao::Saida ? 1 : 0);
        LinhaDoFormulario(formulario, QStringLiteral("&Sentido"), cbSentido);
        break;
    case TipoTratamento::Desconsideracao:
        spNsr = CampoNumerico(this, "spNsr", 1, MaiorNsr, static_cast<int>(sugestao.nsr));
        LinhaDoFormulario(formulario, QStringLiteral("&NSR da marcação"), spNsr);
        break;
    case TipoTratamento::PreAssinalacao:
        edMomento = CampoMomento("edInicio", sugestao.momento);
        LinhaDoFormulario(formulario, QStringLiteral("&Início"), edMomento);
        edFim = CampoMomento("edFim", sugestao.fim);
        LinhaDoFormulario(formulario, QStringLiteral("&Fim"), edFim);
        break;
    case TipoTratamento::Ausencia:
        edData = new QDateEdit(sugestao.data, this);
        edData->setObjectName(QStringLiteral("edData"));
        edData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        edData->setCalendarPopup(true);
        LinhaDoFormulario(formulario, QStringLiteral("&Data"), edData);
        cbAusencia = new QComboBox(this);
        cbAusencia->setObjectName(QStringLiteral("cbAusencia"));
        for (const TipoAusencia tipo : Ausencias) cbAusencia->addItem(NomeDaAusenciaNaGestao(tipo));
        LinhaDoFormulario(formulario, QStringLiteral("&Tipo"), cbAusencia);
        spMinutos = CampoNumerico(this, "spMinutos", 0, MinutosDeUmDia, sugestao.minutos);
        LinhaDoFormulario(formulario, QStringLiteral("Mi&nutos"), spMinutos);
        // Only the hour-bank entries carry minutes.
        connect(cbAusencia, &QComboBox::currentIndexChanged, this,
                [this](int i) { spMinutos->setEnabled(AusenciaComMinutos(Ausencias.value(i))); });
        cbAusencia->setCurrentIndex(-1);
        cbAusencia->setCurrentIndex(static_cast<int>(Ausencias.indexOf(sugestao.ausencia)));
        break;
    case TipoTratamento::Cancelamento:
        cbTratamento = new QComboBox(this);
        cbTratamento->setObjectName(QStringLiteral("cbTratamento"));
        for (const Tratamento& t : cancelaveis)
            cbTratamento->addItem(QStringLiteral("%1: %2 em %3")
                                      .arg(t.id)
                                      .arg(DescricaoNaGestao(t), t.data.toString(QStringLiteral("dd/MM/yyyy"))),
                                  t.id);
        cbTratamento->setCurrentIndex(std::max(0, cbTratamento->findData(sugestao.cancelado)));
        LinhaDoFormulario(formulario, QStringLiteral("&Tratamento"), cbTratamento);
        break;
    }
    edMotivo = CampoDeTexto(this, "edMotivo", TamanhoDoMotivo);
    edMotivo->setMinimumWidth(edMotivo->fontMetrics().averageCharWidth() * 50);  // a sentence in view
    LinhaDoFormulario(formulario, QStringLiteral("&Motivo"), edMotivo);
    const BotoesDoDialogo botoes = CriaBotoesDoDialogo(this, QStringLiteral("&Gravar"), "btnGravar");
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(formulario);
    layout->addWidget(botoes.caixa);
    connect(botoes.aceitar, &QPushButton::clicked, this, &DialogoTratamento::Grava);
}

QDateTimeEdit* DialogoTratamento::CampoMomento(const char* nome, const QDateTime& valor) {
    auto* campo = new QDateTimeEdit(valor, this);
    campo->setObjectName(QLatin1String(nome));
    campo->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    return campo;
}

Tratamento DialogoTratamento::Pedido() const {
    Tratamento t{.tipo = sugestao_.tipo, .codUsuario = sugestao_.codUsuario};
    switch (t.tipo) {
    case TipoTratamento::Inclusao:
        t.momento = edMomento->dateTime();
        t.sentido = static_cast<TipoMarcacao>(cbSentido->currentData().toInt());
        break;
    case TipoTratamento::Desconsideracao: t.nsr = spNsr->value(); break;
    case TipoTratamento::PreAssinalacao:
        t.momento = edMomento->dateTime();
        t.fim = edFim->dateTime();
        break;
    case TipoTratamento::Ausencia:
        t.data = edData->date();
        t.ausencia = Ausencias.value(cbAusencia->currentIndex());
        t.minutos = spMinutos->isEnabled() ? spMinutos->value() : 0;
        break;
    case TipoTratamento::Cancelamento: t.cancelado = cbTratamento->currentData().toLongLong(); break;
    }
    t.motivo = edMotivo->text();
    t.responsavel = responsavel_;
    return t;
}

void DialogoTratamento::Grava() {
    Tratamento t = Pedido();
    if (!MostraErroDe([&] { RegistraTratamento(conexao_, t); })) return;
    gravado_ = t;
    accept();
}
