// The options panel over the entry fields, and the change of the data folder.

#include "frPonto.h"

#include "SpinEdit.h"
#include "attendance/PontoOpcoes.h"
#include "settings/Mensagens.h"
#include "attendance/uUsuario.h"
#include "windows/frPasta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

void TfrmPonto::MostraOpcoes() {
    ckbAviso->setChecked(PontoOpcoes.Aviso);
    ckbResumo->setChecked(PontoOpcoes.Resumo);
    seResumo->DefineTexto(PontoOpcoes.IniciaMes);
    seTempo->DefineTexto(PontoOpcoes.TempoAviso);
    eCaminhoDados->setText(PontoOpcoes.BaseDados);
}

void TfrmPonto::SalvaOpcoes() {
    PontoOpcoes.Aviso = ckbAviso->isChecked();
    PontoOpcoes.Resumo = ckbResumo->isChecked();
    PontoOpcoes.IniciaMes = seResumo->Texto();
    PontoOpcoes.BaseDados = eCaminhoDados->text();
    PontoOpcoes.TempoAviso = seTempo->Texto();
}

// Closing writes the options as they were when the panel opened, then takes the edited
// values into memory; they reach the settings file at the next save.
void TfrmPonto::btnOpcoesClick() {
    const bool abre = plOpcoes->isHidden();
    cmbNome->setVisible(!abre);
    cmbMarcacao->setVisible(!abre);
    eCodigo->setVisible(!abre);
    plOpcoes->setVisible(abre);
    btnOpcoes->setText(abre ? QStringLiteral("&Voltar") : QStringLiteral("&Opções"));
    btnRegistrar->setEnabled(!abre);
    btnSair->setEnabled(!abre);
    btnRelatorio->setEnabled(!abre && UsuarioAtual);
    if (abre) return;
    SalvaOpcoesRegistro();
    SalvaOpcoes();
}

void TfrmPonto::eCaminhoDadosExit() { VerificaCaminhoDados(); }

void TfrmPonto::bbtnBaseDadosClick() {
    QString pasta;
    if (SelecionaPasta(pasta)) eCaminhoDados->setText(pasta);
    VerificaCaminhoDados();
}

// A data folder other than the one in use takes effect at the next start: the options
// are saved and the program ends.
void TfrmPonto::VerificaCaminhoDados() {
    const QString pasta = eCaminhoDados->text();
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir()) {
        Msg().Aviso(QStringLiteral("A localização da Base de Dados informada é inválida"));
        return;
    }
    if (pasta == PontoOpcoes.BaseDados) return;
    Msg().Informacao(QStringLiteral("A localização da Base de Dados foi alterada!\r\n"
                                    "É necessário reiniciar para aplicar a alteração.\r\n"
                                    "O aplicativo será finalizado."));
    SalvaOpcoesRegistro();
    SalvaOpcoes();
    Encerra(0);
}
