#include "attendance/uTurnos.h"

#include "settings/Falhas.h"
#include "data/RepositorioFeriados.h"
#include "data/RepositorioTurnos.h"
#include "store/Banco.h"

namespace {

TPontoConf& EntradaDe(int turno) {
    if (turno < 0) throw Erro(QStringLiteral("Número de turno inválido em PONTOCONF: %1").arg(turno));
    // Grows only: a store that returns the rows out of order loses no schedule.
    if (Turnos.size() < static_cast<size_t>(turno) + 1) Turnos.resize(static_cast<size_t>(turno) + 1);
    if (!Turnos[turno]) {
        // Filled column by column: what a failed read leaves unread is no working day.
        Turnos[turno] = std::make_unique<TPontoConf>();
        for (DiaDoTurno& dia : Turnos[turno]->Dias) dia.util = false;
    }
    return *Turnos[turno];
}

// 08:00-12:00 and 14:00-18:00 on all seven days, eight hours a day, no tolerance.
void PreencheTurnoPadrao(TPontoConf& turno) {
    constexpr qint64 Hora = 3600000;
    DiaDoTurno dia = DiaDoTurno::Trabalho({8 * Hora, 12 * Hora, 14 * Hora, 18 * Hora});
    for (DiaDoTurno& cada : turno.Dias) cada = dia;
    turno.ToleraAcima = turno.ToleraAbaixo = 0;
    turno.Feriados = false;
}

}  // namespace

void CarregaTurnos() {
    if (!DataBaseVESK().Connected()) {
        Msg().Erro(QStringLiteral("Erro ao acessar o banco de dados.\r\nO banco de dados não está aberto!"));
        return;
    }
    RelancaComo(QStringLiteral("Erro ao calcular total horas dos pontos"), [] {
        Turnos.resize(1);
        PreencheTurnoPadrao(EntradaDe(0));
        RepositorioTurnos(DataBaseVESK().conexao()).Le(EntradaDe);
    });
}

void CarregaFeriados() {
    ListaFeriados.clear();
    MostraFalhaDe(QStringLiteral("Erro ao carregar feriados."), [] {
        RepositorioFeriados(DataBaseVESK().conexao()).Percorre([](const Feriado& feriado) { ListaFeriados.append(feriado.data); });
    });
}

bool EhFeriado(const QDate& data) { return ListaFeriados.contains(data); }

const TPontoConf* TurnoExistente(int turno) {
    if (turno < 0 || static_cast<size_t>(turno) >= Turnos.size()) return nullptr;
    return Turnos[turno].get();
}
