// Punch entry: choosing the employee by name or code, the slot, and registering.

#include "app/frPonto.h"

#include "app/EnvioFila.h"
#include "attendance/PontoComFila.h"
#include "windows/frRelPontosPar.h"
#include "settings/Falhas.h"
#include "settings/Mensagens.h"
#include "settings/Relogio.h"
#include "settings/uFormatos.h"
#include "settings/uUtil.h"
#include "attendance/uUsuario.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

bool TfrmPonto::IniciaNomes(QString& texto) {
    return RelancaComo(QStringLiteral("Erro ao inciar nomes."), [&] {
        bool algum = false;
        for (int i = 0; nucleo_.usuarios.lista && i < nucleo_.usuarios.lista->Count(); ++i) {
            const TUsuario* usuario = nucleo_.usuarios.lista->Item(i);
            if (usuario->MarcaPonto()) {
                texto += usuario->Nome + QLatin1Char('\r');
                algum = true;
            }
        }
        return algum;
    });
}

// The code field lets through only digits, backspace and Enter (Ctrl keys included, as
// their characters are no digits); keys without a character, like the arrows, pass.
bool TfrmPonto::FiltraTeclaCodigo(QEvent* evento) {
    const QString texto = static_cast<QKeyEvent*>(evento)->text();
    if (texto.size() != 1) return false;
    QChar tecla = texto.front();
    FiltraTeclaNumerica(eCodigo, tecla);
    return tecla.isNull();
}

// The current employee is the one the fields name, or none: a field that names no one
// any more leaves no one current, so that the receipts and the report of the employee
// named before are out of reach.
void TfrmPonto::DefineAtual(TUsuario* usuario) {
    nucleo_.usuarios.atual = usuario;
    if (usuario) codigoDoAviso_ = usuario->Codigo;
}

void TfrmPonto::cmbNomeChange() {
    DefineAtual(nullptr);
    const QString nome = cmbNome->currentText();
    if (nome.isEmpty()) return;
    TUsuario* usuario = nucleo_.usuarios.lista ? nucleo_.usuarios.lista->LocalizaNome(nome) : nullptr;
    if (!usuario) {
        eCodigo->clear();
        return;
    }
    DefineAtual(usuario);
    eCodigo->setText(QString::number(usuario->Codigo));  // looks the user up once more, by code
    HabilitaBotoesDe(*usuario);
}

void TfrmPonto::eCodigoChange() {
    DefineAtual(nullptr);  // also when the code is no number and the lookup fails
    const QString codigo = eCodigo->text();
    if (codigo.isEmpty()) return;
    TUsuario* usuario = nucleo_.usuarios.lista ? nucleo_.usuarios.lista->LocalizaCodigo(StrToInt(codigo)) : nullptr;
    if (!usuario) {
        cmbNome->setEditText(QString());
        return;
    }
    DefineAtual(usuario);
    cmbNome->setEditText(usuario->Nome);
    HabilitaBotoesDe(*usuario);
}

// The window hides after a punch and comes back with no one chosen: the report is for the
// employee whose punch it stored last, once they name themselves again.
void TfrmPonto::HabilitaBotoesDe(const TUsuario& usuario) {
    btnRegistrar->setEnabled(true);
    btnRelatorio->setEnabled(codigoQueRegistrou_ == usuario.Codigo);
}

bool TfrmPonto::VerificaCamposCompletos() {
    return !cmbMarcacao->currentText().isEmpty() && !eCodigo->text().isEmpty() && !cmbNome->currentText().isEmpty();
}

TfrmPonto::Registro TfrmPonto::RegistraPonto() {
    if (!VerificaCamposCompletos() || !nucleo_.usuarios.atual) {
        Msg().Erro(QStringLiteral("Campos incompletos!"));
        return Registro::Incompleto;
    }
    return RelancaComo(QStringLiteral("Erro ao registrar ponto."), [this] {
        TPonto ponto = PontoEm(nucleo_.usuarios.atual->Codigo, cmbMarcacao->currentIndex(), Now());
        const PontoRegistrado registrado = RegistraPontoComFila(nucleo_.banco, nucleo_.escala, nucleo_.usuarios.lista.get(),
                                                                ponto, envio_->Fila());
        MostraFalhas(registrado.falhas);
        // A punch that was not stored has had its error box: no confirmation, the window
        // stays up for another try.
        if (registrado.destino == DestinoPonto::NaoGravado) return Registro::NaoGravado;
        if (registrado.destino == DestinoPonto::NaFila) {
            envio_->Agenda();
            // no month summary: it is read from the database that could not be reached
            Msg().Informacao(QStringLiteral("Vozer registrado!\r\n\r\n%1 %2\r\nMarcação registrada sem conexão; será enviada ao servidor")
                                 .arg(DateToStr(ponto.Data), TimeToStr(ponto.Hora)));
            Esconde();
            return Registro::Gravado;
        }
        envio_->Agora();  // anything left waiting off-line, now that the database answered
        codigoQueRegistrou_ = ponto.CodUsuario;
        if (nucleo_.opcoes.Resumo) {
            const FonteResumo fonte = nucleo_.Resumo();
            QString resumo;  // a summary that failed has had its box; the punch is confirmed without it
            MostraErroDe([&] { resumo = ResumoMes(fonte, ponto.CodUsuario); });
            Msg().Informacao(QStringLiteral("Vozer registrado!\r\n\r\n") + resumo);
        } else {
            Msg().Informacao(QStringLiteral("Vozer registrado!"));
        }
        Esconde();
        return Registro::Gravado;
    });
}

void TfrmPonto::btnRegistrarClick() {
    const Registro registro = RegistraPonto();
    if (nucleo_.usuarios.atual) btnRelatorio->setEnabled(true);
    if (registro == Registro::NaoGravado) return;  // the same slot, for another try
    if (cmbMarcacao->currentIndex() < cmbMarcacao->count() - 1)
        cmbMarcacao->setCurrentIndex(cmbMarcacao->currentIndex() + 1);
}

// The report filter dialog, modal, on the chosen employee.
void TfrmPonto::btnRelatorioClick() { MostraParametrosRelatorio(nucleo_.Relatorio()); }
