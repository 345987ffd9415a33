#include "PontosDemo.h"

#include "Horas.h"

#include <QRandomGenerator>

namespace {

int SegundosOuZero(const std::optional<TDateTime>& hora) { return hora ? Segundos(*hora) : 0; }

// A pair counts when both its punches are there and not midnight, as in the station.
int Par(const DiaPontos& dia, int entrada) {
    const int inicio = dia.marcacoes[entrada].value_or(0);
    const int fim = dia.marcacoes[entrada + 1].value_or(0);
    return inicio != 0 && fim != 0 ? SegundosEntre(fim, inicio) : 0;
}

constexpr int Minuto = 60;

// The punches of one working day: near the schedule, now and then late, leaving early
// or staying for an extra pair.
std::array<std::optional<int>, 6> MarcacoesDoDia(const DiaTurno& dia, QRandomGenerator& sorteio) {
    std::array<std::optional<int>, 6> marcacoes;
    int ultima = -1;
    for (int k = 0; k < 4; ++k)
        if (dia.horas[k]) {
            marcacoes[k] = Segundos(*dia.horas[k]) + sorteio.bounded(-6 * Minuto, 6 * Minuto + 1);
            ultima = k;
        }
    if (ultima < 1) return marcacoes;
    if (sorteio.bounded(100) < 8) *marcacoes[0] += sorteio.bounded(12 * Minuto, 45 * Minuto);
    if (sorteio.bounded(100) < 5) *marcacoes[ultima] -= sorteio.bounded(15 * Minuto, 90 * Minuto);
    else if (ultima == 3 && sorteio.bounded(100) < 6) {
        marcacoes[4] = *marcacoes[3] + sorteio.bounded(20 * Minuto, 40 * Minuto);
        marcacoes[5] = *marcacoes[4] + sorteio.bounded(60 * Minuto, 150 * Minuto);
    }
    return marcacoes;
}

}  // namespace

void CalculaSaldoDia(DiaPontos& dia, const TurnoNovo& turno) {
    const int w = DayOfWeek(dia.data) - 1;
    const int toleraAcima = SegundosOuZero(turno.toleraAcima);
    const int toleraAbaixo = SegundosOuZero(turno.toleraAbaixo);
    for (int s = 0; s < 4; ++s) {
        if (!dia.marcacoes[s]) continue;
        const int previsto = SegundosOuZero(turno.dias[w].horas[s]);
        if (previsto - toleraAbaixo > *dia.marcacoes[s]) dia.adiantado = true;
        if (previsto + toleraAcima < *dia.marcacoes[s]) dia.atrasado = true;
    }
    // The total of the last exit punched: Extra2, else Saida2, else Saida1.
    if (dia.marcacoes[5]) dia.totalDia = Par(dia, 0) + Par(dia, 2) + Par(dia, 4);
    else if (dia.marcacoes[3]) dia.totalDia = Par(dia, 0) + Par(dia, 2);
    else dia.totalDia = Par(dia, 0);

    const int previsto = SegundosOuZero(turno.dias[w].total);
    const int margem = 2 * (toleraAcima + toleraAbaixo);
    dia.credito = dia.totalDia > previsto + margem ? dia.totalDia - previsto : 0;
    dia.debito = dia.totalDia < previsto - margem ? previsto - dia.totalDia : 0;
}

QList<DiaPontos> GeraPontosDemo(const QList<FuncionarioDemo>& funcionarios, const QMap<int, TurnoNovo>& turnos,
                                const QSet<TDateTime>& feriados, TDateTime inicio, TDateTime fim) {
    QRandomGenerator sorteio(18991230);
    QList<DiaPontos> dias;
    for (TDateTime data = DateOf(inicio); data <= fim; data += 1) {
        if (feriados.contains(data)) continue;
        for (const FuncionarioDemo& f : funcionarios) {
            const TurnoNovo turno = turnos.value(f.turno);
            const DiaTurno& dia = turno.dias[DayOfWeek(data) - 1];
            if (!dia.util || sorteio.bounded(100) < 4) continue;
            DiaPontos pontos{f.codigo, f.turno, data, MarcacoesDoDia(dia, sorteio)};
            CalculaSaldoDia(pontos, turno);
            dias.append(pontos);
        }
    }
    return dias;
}
