// The options panel over the entry fields, and the change of the data folder.

#include "app/frPonto.h"

#include "app/SpinEdit.h"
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
    ckbAviso->setChecked(nucleo_.opcoes.Aviso);
    ckbResumo->setChecked(nucleo_.opcoes.Resumo);
    seResumo->DefineTexto(nucleo_.opcoes.IniciaMes);
    seTempo->DefineTexto(nucleo_.opcoes.TempoAviso);
    eCaminhoDados->setText(nucleo_.opcoes.BaseDados);
}

void TfrmPonto::SalvaOpcoes() {
    nucleo_.opcoes.Aviso = ckbAviso->isChecked();
    nucleo_.opcoes.Resumo = ckbResumo->isChecked();
    nucleo_.opcoes.IniciaMes = seResumo->Texto();
    nucleo_.opcoes.BaseDados = eCaminhoDados->text();
    nucleo_.opcoes.TempoAviso = seTempo->Texto();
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
    btnRelatorio->setEnabled(!abre && nucleo_.usuarios.atual);
    if (abre) return;
    nucleo_.SalvaOpcoes();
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
    if (pasta == nucleo_.opcoes.BaseDados) return;
    Msg().Informacao(QStringLiteral("A localização da Base de Dados foi alterada!\r\n"
                                    "É necessário reiniciar para aplicar a alteração.\r\n"
                                    "O aplicativo será finalizado."));
    nucleo_.SalvaOpcoes();
    SalvaOpcoes();
    Encerra(0);
}
