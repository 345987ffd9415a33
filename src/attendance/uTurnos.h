#pragma once

// Shift schedules (PONTOCONF) and holidays (FERIADOS), read once at start-up.

#include "settings/uFormatos.h"

#include <QStringList>
#include <array>
#include <memory>
#include <vector>

// One shift schedule. Weekday index w: 0 = Sunday .. 6 = Saturday.
class TPontoConf {
public:
    std::array<TDateTime, 4 * 7> Horarios{};  // scheduled punch k on weekday w at k*7 + w
    std::array<TDateTime, 7> Totais{};
    std::array<bool, 7> DiasUteis{};
    bool Feriados = false;
    TDateTime ToleraAcima = 0;
    TDateTime ToleraAbaixo = 0;
    int Turno = 0;
};

// Held by the station's state (attendance/EstadoEstacao).
// Indexed by shift number; entry 0 is the built-in default shift; an empty entry is null.
extern std::vector<std::unique_ptr<TPontoConf>>& Turnos;
extern QStringList& ListaFeriados;  // short date texts, one per FERIADOS row

void CarregaTurnos();    // raises "Erro ao calcular total horas dos pontos\r\nErro: ..."
void CarregaFeriados();  // reports its own failure
bool EhFeriado(TDateTime data);
// The schedule at that number, or null when Turnos holds none there.
const TPontoConf* TurnoExistente(int turno);
