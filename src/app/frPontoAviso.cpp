// The pre-shift warning: the window comes up by itself a set number of minutes before
// each scheduled punch of the employee chosen last.

#include "app/frPonto.h"

#include "attendance/uAviso.h"
#include "attendance/uPontos.h"
#include "settings/Relogio.h"
#include "attendance/uUsuario.h"

const TUsuario* TfrmPonto::UsuarioDoAviso() const {
    if (!codigoDoAviso_ || !nucleo_.usuarios.lista) return nullptr;
    return nucleo_.usuarios.lista->LocalizaCodigo(*codigoDoAviso_);
}

bool TfrmPonto::VerificaAviso() {
    const TUsuario* usuario = UsuarioDoAviso();
    if (!nucleo_.opcoes.Aviso || !usuario) return false;
    const TPontoConf* turno = TurnoExistente(nucleo_.escala, usuario->Turno.value_or(0));
    if (!turno) return false;  // no schedules loaded
    return HoraDoAviso(*turno, nucleo_.opcoes.TempoAviso, Now());
}
