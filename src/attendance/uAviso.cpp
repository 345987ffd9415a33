#include "attendance/uAviso.h"

#include "settings/uFormatos.h"

bool HoraDoAviso(const TPontoConf& turno, const QString& antecedencia, const QDateTime& agora) {
    TDateTime minutos = 0;
    if (!TryStrToTime(QStringLiteral("00:") + antecedencia + QStringLiteral(":00"), minutos)) return false;
    const int dia = DayOfWeek(agora.date()) - 1;
    if (!turno.DiaUtil(dia)) return false;
    const QString momento = TimeToStr(qint64{agora.time().msecsSinceStartOfDay()} + ParaQTime(minutos).msecsSinceStartOfDay());
    for (int k = 0; k < 4; ++k)
        if (TimeToStr(turno.Horario(k, dia)) == momento) return true;
    return false;
}
