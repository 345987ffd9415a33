#include "data/DiaDoTurno.h"

#include "settings/Erro.h"
#include "settings/Milissegundos.h"

namespace {

qint64 Hora(int h) { return h * qint64{3600000}; }

}  // namespace

DiaDoTurno DiaDoTurno::Trabalho(const QList<qint64>& horas) {
    if (horas.size() != 2 && horas.size() != 4) throw Erro(QStringLiteral("Um dia de turno tem 2 ou 4 horários."));
    DiaDoTurno dia;
    qint64 total = 0;
    for (qsizetype k = 0; k < horas.size(); ++k) {
        dia.horas[static_cast<size_t>(k)] = horas[k] % MsPorDia;
        if (k % 2 == 1) total += MsDoDia(horas[k] - horas[k - 1]);  // a pair may cross midnight
    }
    dia.total = total % MsPorDia;
    return dia;
}

DiaDoTurno DiaDoTurno::Folga() {
    DiaDoTurno dia;
    dia.util = false;
    dia.total = 0;
    return dia;
}

std::array<DiaDoTurno, 7> DiasDoTurnoComercial() {
    std::array<DiaDoTurno, 7> semana;
    const DiaDoTurno dia = DiaDoTurno::Trabalho({Hora(8), Hora(12), Hora(14), Hora(18)});
    for (int w = 0; w < 7; ++w) semana[w] = w >= 1 && w <= 5 ? dia : DiaDoTurno::Folga();
    return semana;
}
