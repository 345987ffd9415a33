#include "office/JanelaEntrada.h"

#include "data/AcessoGestao.h"
#include "data/SenhaDigitada.h"
#include "office/MensagensGestao.h"
#include "office/RotuloAcessivel.h"
#include "settings/Falhas.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

JanelaEntrada::JanelaEntrada(Conexao& conexao, AtrasoDeEntrada atraso, QWidget* parent)
    : QDialog(parent), conexao_(conexao), atraso_(atraso) {
    setObjectName(QStringLiteral("JanelaEntrada"));
    setWindowTitle(QStringLiteral("Entrada"));  // the system adds the program's name
    edCodigo = CampoDeCodigo(this);
    edSenha = CampoDeTexto(this, "edSenha");
    edSenha->setEchoMode(QLineEdit::Password);
    lbMensagem = new QLabel(this);
    lbMensagem->setObjectName(QStringLiteral("lbMensagem"));
    lbMensagem->setWordWrap(true);
    const BotoesDoDialogo botoes = CriaBotoesDoDialogo(this, QStringLiteral("&Entrar"), "btnEntrar");
    btnEntrar = botoes.aceitar;

    auto* formulario = new QFormLayout;
    LinhaDoFormulario(formulario, QStringLiteral("&Código"), edCodigo);
    LinhaDoFormulario(formulario, QStringLiteral("&Senha"), edSenha);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(formulario);
    layout->addWidget(lbMensagem);
    layout->addWidget(botoes.caixa);

    connect(btnEntrar, &QPushButton::clicked, this, &JanelaEntrada::Entra);
    edCodigo->setFocus();
}

void JanelaEntrada::Entra() {
    const int codigo = edCodigo->text().toInt();
    ResultadoEntrada resultado = ResultadoEntrada::UsuarioDesconhecido;
    {
        const SenhaDigitada senha(edSenha->text());
        edSenha->clear();
        if (!MostraErroDe([&] { resultado = ConfereEntrada(conexao_, codigo, senha); })) return;
    }
    if (resultado == ResultadoEntrada::Aceita) {
        atraso_.Zera();
        usuario_ = codigo;
        accept();
        return;
    }
    MostraMensagem(TextoDaEntrada(resultado));
    if (resultado == ResultadoEntrada::SemPermissao) return;  // the password was right
    EsperaAntesDeNovaTentativa(atraso_.Falhou());
}

void JanelaEntrada::HabilitaTentativa(bool habilitada) {
    edCodigo->setEnabled(habilitada);
    edSenha->setEnabled(habilitada);
    btnEntrar->setEnabled(habilitada);
}

void JanelaEntrada::EsperaAntesDeNovaTentativa(qint64 ms) {
    HabilitaTentativa(false);
    if (ms >= 1000)
        MostraMensagem(lbMensagem->text() + QStringLiteral(" Aguarde %1 s para tentar de novo.").arg(ms / 1000));
    QTimer::singleShot(ms, this, [this] {
        HabilitaTentativa(true);
        edSenha->setFocus();
    });
}

// The window grows to the wrapped message's lines, never clipping them.
void JanelaEntrada::MostraMensagem(const QString& texto) {
    lbMensagem->setText(texto);
    if (const int altura = heightForWidth(width()); altura > height()) resize(width(), altura);
}
