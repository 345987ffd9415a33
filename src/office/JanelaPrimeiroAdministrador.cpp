#include "office/JanelaPrimeiroAdministrador.h"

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
#include <QVBoxLayout>

namespace {

QLineEdit* CampoDeSenha(QWidget* pai, const char* nome) {
    QLineEdit* campo = CampoDeTexto(pai, nome);
    campo->setEchoMode(QLineEdit::Password);
    return campo;
}

}  // namespace

JanelaPrimeiroAdministrador::JanelaPrimeiroAdministrador(Conexao& conexao, QWidget* parent)
    : QDialog(parent), conexao_(conexao) {
    setObjectName(QStringLiteral("JanelaPrimeiroAdministrador"));
    setWindowTitle(QStringLiteral("Primeiro administrador"));  // the system adds the program's name
    edCodigo = CampoDeCodigo(this);
    edNome = CampoDeTexto(this, "edNome", 60);
    edSenha = CampoDeSenha(this, "edSenha");
    edRepeticao = CampoDeSenha(this, "edRepeticao");
    const BotoesDoDialogo botoes = CriaBotoesDoDialogo(this, QStringLiteral("C&riar"), "btnCriar");

    auto* explicacao = new QLabel(QStringLiteral("Esta base ainda não tem administrador com senha da Gestão. Informe quem "
                                                 "será o primeiro: um usuário existente de categoria administrador ou "
                                                 "master, ou um código novo com o nome."), this);
    explicacao->setWordWrap(true);
    auto* formulario = new QFormLayout;
    LinhaDoFormulario(formulario, QStringLiteral("&Código"), edCodigo);
    LinhaDoFormulario(formulario, QStringLiteral("&Nome"), edNome);
    LinhaDoFormulario(formulario, QStringLiteral("&Senha"), edSenha);
    LinhaDoFormulario(formulario, QStringLiteral("&Repita a senha"), edRepeticao);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explicacao);
    layout->addLayout(formulario);
    layout->addWidget(botoes.caixa);

    connect(botoes.aceitar, &QPushButton::clicked, this, &JanelaPrimeiroAdministrador::Cria);
}

void JanelaPrimeiroAdministrador::Cria() {
    if (edCodigo->text().isEmpty()) {
        Msg().Erro(QStringLiteral("Informe o código do administrador."));
        return;
    }
    const int codigo = edCodigo->text().toInt();
    const SenhaDigitada senha(edSenha->text());
    const SenhaDigitada repeticao(edRepeticao->text());
    edSenha->clear();
    edRepeticao->clear();
    if (senha.Bytes() != repeticao.Bytes()) {
        Msg().Erro(QStringLiteral("As senhas digitadas não conferem."));
        return;
    }
    if (!MostraErroDe([&] { CriaPrimeiroAdministrador(conexao_, codigo, edNome->text(), senha); })) return;
    codigo_ = codigo;
    accept();
}
