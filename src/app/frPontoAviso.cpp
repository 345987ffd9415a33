// The pre-shift warning: the window comes up by itself a set number of minutes before
// each scheduled punch of the chosen employee.

#include "app/frPonto.h"

#include "attendance/uAviso.h"
#include "attendance/uPontos.h"
#include "settings/Relogio.h"
#include "attendance/uUsuario.h"

bool TfrmPonto::VerificaAviso() {
    if (!nucleo_.opcoes.Aviso || !nucleo_.usuarios.atual) return false;
    const TPontoConf* turno = TurnoExistente(nucleo_.escala, nucleo_.usuarios.atual->Turno.value_or(0));
    if (!turno) return false;  // no schedules loaded
    return HoraDoAviso(*turno, nucleo_.opcoes.TempoAviso, Now());
}
