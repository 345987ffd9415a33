#pragma once

// The pre-shift warning: when the station comes up by itself before a scheduled punch.

#include "data/PontoConf.h"

#include <QDateTime>
#include <QString>

// True during the one second of the clock that lies `antecedencia` minutes before one of
// the day's four scheduled times of the shift (compared to the second; past midnight
// wraps, an empty time is midnight). False on a day off and for an advance that is not a
// whole number of minutes from 0 to 59.
bool HoraDoAviso(const TPontoConf& turno, const QString& antecedencia, const QDateTime& agora);
