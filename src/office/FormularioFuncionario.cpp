#include "office/FormularioFuncionario.h"

#include "Descricoes.h"
#include "data/EsquemaVesk.h"
#include "data/RepositorioTurnos.h"
#include "office/MensagensGestao.h"
#include "office/RotuloAcessivel.h"
#include "record/Documentos.h"
#include "settings/Erro.h"
#include "settings/Falhas.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr char FormatoData[] = "dd/MM/yyyy";

void PreencheTurnos(QComboBox* turnos, Conexao& conexao) {
    turnos->addItem(QStringLiteral("Nenhum"));
    MostraErroDe([&] {
        for (const TPontoConf& t : RepositorioTurnos(conexao, DetectaLayout(conexao)).LeTodos())
            turnos->addItem(QStringLiteral("Turno %1").arg(t.Turno), t.Turno);
    });
}

}  // namespace

FormularioFuncionario::FormularioFuncionario(Conexao& conexao, int responsavel, const Funcionario* funcionario, QWidget* parent)
    : QDialog(parent), conexao_(conexao), responsavel_(responsavel), novo_(funcionario == nullptr) {
    setObjectName(QStringLiteral("FormularioFuncionario"));
    setWindowTitle(novo_ ? QStringLiteral("Incluir funcionário") : QStringLiteral("Alterar funcionário"));
    edCodigo = CampoDeCodigo(this);
    edNome = CampoDeTexto(this, "edNome", 60);
    cbTipo = new QComboBox(this);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    for (int tipo = 0; tipo <= 4; ++tipo) cbTipo->addItem(NomeTipo(tipo), tipo);
    cbTipo->setCurrentIndex(1);
    cbTurno = new QComboBox(this);
    cbTurno->setObjectName(QStringLiteral("cbTurno"));
    PreencheTurnos(cbTurno, conexao);
    edCpf = CampoDeTexto(this, "edCpf", 14);
    edAdmissao = CampoDeTexto(this, "edAdmissao", 10);
    edAdmissao->setPlaceholderText(QStringLiteral("DD/MM/AAAA"));
    edCargo = CampoDeTexto(this, "edCargo", 60);
    const BotoesDoDialogo botoes = CriaBotoesDoDialogo(this, QStringLiteral("&Gravar"), "btnGravar");

    auto* formulario = new QFormLayout;
    LinhaDoFormulario(formulario, QStringLiteral("C&ódigo"), edCodigo);
    LinhaDoFormulario(formulario, QStringLiteral("&Nome"), edNome);
    LinhaDoFormulario(formulario, QStringLiteral("&Tipo"), cbTipo);
    LinhaDoFormulario(formulario, QStringLiteral("T&urno"), cbTurno);
    LinhaDoFormulario(formulario, QStringLiteral("C&PF"), edCpf);
    LinhaDoFormulario(formulario, QStringLiteral("&Admissão"), edAdmissao);
    LinhaDoFormulario(formulario, QStringLiteral("Ca&rgo"), edCargo);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(formulario);
    layout->addWidget(botoes.caixa);
    connect(botoes.aceitar, &QPushButton::clicked, this, &FormularioFuncionario::Grava);

    if (!funcionario) return;
    const TUsuario& u = funcionario->usuario;
    edCodigo->setText(QString::number(u.Codigo));
    edCodigo->setReadOnly(true);
    edNome->setText(u.Nome);
    cbTipo->setCurrentIndex(cbTipo->findData(u.Tipo));
    cbTurno->setCurrentIndex(std::max(0, cbTurno->findData(u.Turno.value_or(0))));
    edCpf->setText(CpfFormatado(funcionario->Cpf()));
    if (funcionario->empregado) {
        edAdmissao->setText(funcionario->empregado->admissao.toString(QLatin1String(FormatoData)));
        edCargo->setText(funcionario->empregado->cargo);
    }
    edNome->setFocus();
}

FichaFuncionario FormularioFuncionario::Ficha() const {
    FichaFuncionario ficha;
    ficha.codigo = edCodigo->text().toInt();
    ficha.nome = edNome->text();
    ficha.tipo = cbTipo->currentData().toInt();
    if (cbTurno->currentData().isValid()) ficha.turno = cbTurno->currentData().toInt();
    ficha.cpf = edCpf->text();
    const QString admissao = edAdmissao->text().trimmed();
    if (!admissao.isEmpty()) {
        ficha.admissao = QDate::fromString(admissao, QLatin1String(FormatoData));
        if (!ficha.admissao.isValid())
            throw Erro(QStringLiteral("A data de admissão \"%1\" não é válida (DD/MM/AAAA).").arg(admissao));
    }
    ficha.cargo = edCargo->text();
    return ficha;
}

void FormularioFuncionario::Grava() {
    if (edCodigo->text().isEmpty()) {
        Msg().Erro(QStringLiteral("Informe o código do funcionário."));
        return;
    }
    QStringList ancoraNaoGravada;
    if (!MostraErroDe([&] { ancoraNaoGravada = GravaFuncionario(conexao_, Ficha(), novo_, responsavel_); })) return;
    MostraFalhas(ancoraNaoGravada);
    accept();
}
