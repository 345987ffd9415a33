#include "attendance/uTurnos.h"

#include "settings/Falhas.h"
#include "data/RepositorioFeriados.h"
#include "data/RepositorioTurnos.h"
#include "store/Banco.h"

namespace {

TPontoConf& EntradaDe(std::vector<std::unique_ptr<TPontoConf>>& turnos, int turno) {
    if (turno < 0) throw Erro(QStringLiteral("Número de turno inválido em PONTOCONF: %1").arg(turno));
    // Grows only: a store that returns the rows out of order loses no schedule.
    if (turnos.size() < static_cast<size_t>(turno) + 1) turnos.resize(static_cast<size_t>(turno) + 1);
    if (!turnos[turno]) {
        // Filled column by column: what a failed read leaves unread is no working day.
        turnos[turno] = std::make_unique<TPontoConf>();
        for (DiaDoTurno& dia : turnos[turno]->Dias) dia.util = false;
    }
    return *turnos[turno];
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

void CarregaTurnos(TDatabase& banco, Escala& escala) {
    if (!banco.Connected())
        throw Erro(QStringLiteral("Erro ao acessar o banco de dados.\r\nO banco de dados não está aberto!"));
    std::vector<std::unique_ptr<TPontoConf>>& turnos = escala.turnos;
    RelancaComo(QStringLiteral("Erro ao calcular total horas dos pontos"), [&] {
        turnos.resize(1);
        PreencheTurnoPadrao(EntradaDe(turnos, 0));
        RepositorioTurnos(banco.conexao()).Le([&turnos](int turno) -> TPontoConf& { return EntradaDe(turnos, turno); });
    });
}

void CarregaFeriados(TDatabase& banco, Escala& escala) {
    escala.feriados.clear();
    RelancaComo(QStringLiteral("Erro ao carregar feriados."), [&] {
        RepositorioFeriados(banco.conexao()).Percorre([&escala](const Feriado& feriado) { escala.feriados.append(feriado.data); });
    });
}

bool EhFeriado(const Escala& escala, const QDate& data) { return escala.feriados.contains(data); }

const TPontoConf* TurnoExistente(const Escala& escala, int turno) {
    if (turno < 0 || static_cast<size_t>(turno) >= escala.turnos.size()) return nullptr;
    return escala.turnos[turno].get();
}
