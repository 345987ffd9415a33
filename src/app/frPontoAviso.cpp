// The pre-shift warning: the window comes up by itself a set number of minutes before
// each scheduled punch of the chosen employee.

#include "frPonto.h"

#include "attendance/uAviso.h"
#include "attendance/uPontos.h"
#include "settings/Relogio.h"
#include "attendance/uUsuario.h"

bool TfrmPonto::VerificaAviso() {
    if (!PontoOpcoes.Aviso || !UsuarioAtual) return false;
    const TPontoConf* turno = TurnoExistente(UsuarioAtual->Turno.value_or(0));
    if (!turno) return false;  // no schedules loaded
    return HoraDoAviso(*turno, PontoOpcoes.TempoAviso, ParaQDateTime(Now()));
}
