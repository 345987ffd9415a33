#include "uAviso.h"

bool HoraDoAviso(const TPontoConf& turno, const QString& antecedencia, TDateTime agora) {
    TDateTime minutos = 0;
    if (!TryStrToTime(QStringLiteral("00:") + antecedencia + QStringLiteral(":00"), minutos)) return false;
    const int dia = DayOfWeek(agora) - 1;
    if (!turno.DiasUteis[dia]) return false;
    const QString momento = TimeToStr(TimeOf(agora) + minutos);
    for (int k = 0; k < 4; ++k)
        if (TimeToStr(turno.Horarios[k * 7 + dia]) == momento) return true;
    return false;
}
