// The pre-shift warning: the window comes up by itself a set number of minutes before
// each scheduled punch of the chosen employee.

#include "frPonto.h"

#include "attendance/uPontos.h"
#include "settings/Relogio.h"
#include "users/uUsuario.h"

// True during the one second of the clock that lies TempoAviso minutes before one of
// today's four scheduled times (compared as hh:mm:ss texts; past midnight wraps).
bool TfrmPonto::VerificaAviso() {
    if (!PontoOpcoes.Aviso || !UsuarioAtual) return false;
    const TPontoConf* turno = TurnoExistente(UsuarioAtual->Turno);
    if (!turno) return false;  // no schedules loaded
    TDateTime antecedencia = 0;
    if (!TryStrToTime(QStringLiteral("00:") + PontoOpcoes.TempoAviso + QStringLiteral(":00"), antecedencia))
        return false;  // not a whole number of minutes from 0 to 59
    const TDateTime agora = Now();
    const int dia = DayOfWeek(agora) - 1;
    if (!turno->DiasUteis[dia]) return false;
    const QString momento = TimeToStr(TimeOf(agora) + antecedencia);
    bool avisa = false;
    for (int k = 0; k < 4; ++k)
        if (TimeToStr(turno->Horarios[k * 7 + dia]) == momento) avisa = true;
    return avisa;
}
