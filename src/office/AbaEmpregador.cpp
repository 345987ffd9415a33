#include "office/AbaEmpregador.h"

#include "office/CadastroEmpregador.h"
#include "office/RotuloAcessivel.h"
#include "record/Documentos.h"
#include "settings/Falhas.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

AbaEmpregador::AbaEmpregador(Conexao& conexao, int usuario, QWidget* parent)
    : QWidget(parent), conexao_(conexao), usuario_(usuario) {
    setObjectName(QStringLiteral("AbaEmpregador"));
    cbTipoDocumento = new QComboBox(this);
    cbTipoDocumento->setObjectName(QStringLiteral("cbTipoDocumento"));
    cbTipoDocumento->addItem(QStringLiteral("CNPJ"), 1);
    cbTipoDocumento->addItem(QStringLiteral("CPF"), 2);
    edDocumento = CampoDeTexto(this, "edDocumento", 18);
    edNome = CampoDeTexto(this, "edNome", 150);
    edLocal = CampoDeTexto(this, "edLocal", 100);
    edCnoCaepf = CampoDeTexto(this, "edCnoCaepf", 18);
    edRegistro = CampoDeTexto(this, "edRegistro", 17);
    btnGravar = BotaoNomeado(QStringLiteral("&Gravar"), this, "btnGravar");

    auto* formulario = new QFormLayout;
    LinhaDoFormulario(formulario, QStringLiteral("&Tipo do documento"), cbTipoDocumento);
    LinhaDoFormulario(formulario, QStringLiteral("&Documento"), edDocumento);
    LinhaDoFormulario(formulario, QStringLiteral("&Nome ou razão social"), edNome);
    LinhaDoFormulario(formulario, QStringLiteral("&Local"), edLocal);
    LinhaDoFormulario(formulario, QStringLiteral("&CNO ou CAEPF"), edCnoCaepf);
    LinhaDoFormulario(formulario, QStringLiteral("Registro do &programa"), edRegistro);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnGravar);
    botoes->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(formulario);
    layout->addLayout(botoes);
    layout->addStretch();

    connect(btnGravar, &QPushButton::clicked, this, &AbaEmpregador::Grava);
    Recarrega();
}

void AbaEmpregador::Recarrega() {
    MostraErroDe([&] {
        const FichaEmpregador ficha = LeFichaEmpregador(conexao_);
        cbTipoDocumento->setCurrentIndex(std::max(0, cbTipoDocumento->findData(ficha.tipoDocumento)));
        edDocumento->setText(ficha.tipoDocumento == 1 ? CnpjFormatado(ficha.documento) : CpfFormatado(ficha.documento));
        edNome->setText(ficha.nome);
        edLocal->setText(ficha.local);
        edCnoCaepf->setText(ficha.cnoCaepf);
        edRegistro->setText(ficha.registroPrograma);
    });
}

void AbaEmpregador::Grava() {
    const FichaEmpregador ficha{cbTipoDocumento->currentData().toInt(), edDocumento->text(), edNome->text(),
                                edLocal->text(),  edCnoCaepf->text(),  edRegistro->text()};
    QStringList ancoraNaoGravada;
    if (!MostraErroDe([&] { ancoraNaoGravada = GravaEmpregador(conexao_, ficha, usuario_); })) return;
    MostraFalhas(ancoraNaoGravada);
    Recarrega();
    Msg().Informacao(QStringLiteral("Empregador gravado."));
}
