#include "attendance/HorarioContratual.h"

namespace {

// Every entry and exit as minutes from the midnight the journey begins after: each exit
// after its entry, each entry not before the previous exit.
QList<int> MinutosSeguidos(const QList<QPair<QTime, QTime>>& periodos) {
    QList<int> minutos;
    for (const auto& [entrada, saida] : periodos)
        for (const QTime& hora : {entrada, saida}) {
            int m = hora.msecsSinceStartOfDay() / 60000;
            const bool saida = minutos.size() % 2 == 1;
            while (!minutos.isEmpty() && (m < minutos.last() || (saida && m == minutos.last()))) m += 24 * 60;
            minutos << m;
        }
    return minutos;
}

}  // namespace

int HorarioContratual::Duracao() const {
    const QList<int> minutos = MinutosSeguidos(periodos);
    int total = 0;
    for (int i = 0; i + 1 < minutos.size(); i += 2) total += minutos[i + 1] - minutos[i];
    return total;
}

QPair<QDateTime, QDateTime> HorarioContratual::Extremos(const QDate& data, const QDateTime& referencia) const {
    const QList<int> minutos = MinutosSeguidos(periodos);
    if (minutos.isEmpty()) return {};
    QDateTime meiaNoite = referencia;
    meiaNoite.setDate(data);
    meiaNoite.setTime(QTime(0, 0));
    return {meiaNoite.addSecs(minutos.first() * 60), meiaNoite.addSecs(minutos.last() * 60)};
}
