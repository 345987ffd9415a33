#include "office/DialogoDesligamento.h"

#include "office/CadastroFuncionarios.h"
#include "office/RotuloAcessivel.h"
#include "settings/Falhas.h"
#include "settings/Relogio.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DialogoDesligamento::DialogoDesligamento(Conexao& conexao, int responsavel, int codigo, const QString& nome, QWidget* parent)
    : QDialog(parent), conexao_(conexao), responsavel_(responsavel), codigo_(codigo) {
    setObjectName(QStringLiteral("DialogoDesligamento"));
    setWindowTitle(QStringLiteral("Desligar funcionário"));
    auto* explicacao = new QLabel(QStringLiteral("%1 (código %2) sai do registro de ponto como empregado excluído. "
                                                 "As marcações dele continuam guardadas.").arg(nome, QString::number(codigo)), this);
    explicacao->setWordWrap(true);
    edData = new QDateEdit(Date(), this);
    edData->setObjectName(QStringLiteral("edData"));
    edData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edData->setCalendarPopup(true);
    const BotoesDoDialogo botoes = CriaBotoesDoDialogo(this, QStringLiteral("&Desligar"), "btnDesligar");
    botoes.aceitar->setDefault(false);  // Enter does not dismiss anyone by accident

    auto* formulario = new QFormLayout;
    LinhaDoFormulario(formulario, QStringLiteral("Data do des&ligamento"), edData);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explicacao);
    layout->addLayout(formulario);
    layout->addWidget(botoes.caixa);
    connect(botoes.aceitar, &QPushButton::clicked, this, &DialogoDesligamento::Desliga);
}

void DialogoDesligamento::Desliga() {
    QStringList ancoraNaoGravada;
    if (!MostraErroDe([&] { ancoraNaoGravada = DesligaFuncionario(conexao_, codigo_, edData->date(), responsavel_); })) return;
    MostraFalhas(ancoraNaoGravada);
    accept();
}
