/*
 * Draws repeatable punches for demo employees and works out each day's flags, total, credit and
 * debit. GeraPontosDemo takes a day's punches from MarcacoesDoDia in seconds, stores them in
 * milliseconds and hands the row to CalculaSaldoDia, which goes back to seconds for its sums. One
 * generator with a fixed seed serves all the draws in turn, so adding, removing or reordering a
 * draw shifts the results of those after it.
 */
#include "PontosDemo.h"

#include <QRandomGenerator>
#include <array>
#include <optional>

namespace {

// The demo works in whole seconds since midnight.
constexpr int Minuto = 60;
constexpr int Dia = 86400;

int Segundos(const std::optional<qint64>& hora) { return static_cast<int>(hora.value_or(0) / 1000); }
int Segundos(qint64 hora) { return static_cast<int>(hora / 1000); }

// From inicio to fim, past midnight when fim is earlier (22:00 to 06:00 is 8 hours).
int SegundosEntre(int fim, int inicio) { return fim >= inicio ? fim - inicio : Dia - (inicio - fim); }

// A pair counts when both its punches are there and not midnight, as in the station.
int Par(const DiaPonto& dia, MarcacaoDoDia entrada, MarcacaoDoDia saida) {
    const int inicio = Segundos(dia.Marcacao(entrada));
    const int fim = Segundos(dia.Marcacao(saida));
    return inicio != 0 && fim != 0 ? SegundosEntre(fim, inicio) : 0;
}

// Weekday index of a date: 0 = Sunday .. 6 = Saturday.
int DiaDaSemana(const QDate& data) { return data.dayOfWeek() % 7; }

// The punches of one working day: near the schedule, now and then late, leaving early
// or staying for an extra pair.
std::array<std::optional<int>, QuantidadeMarcacoes> MarcacoesDoDia(const DiaDoTurno& dia, QRandomGenerator& sorteio) {
    std::array<std::optional<int>, QuantidadeMarcacoes> marcacoes;
    int ultima = -1;
    for (int k = 0; k < 4; ++k)
        if (dia.horas[k]) {
            // bounded leaves out its upper limit, hence the + 1: a schedule of 08:00 (28800) gives
            // 28440 to 29160, six minutes either way.
            marcacoes[k] = Segundos(*dia.horas[k]) + sorteio.bounded(-6 * Minuto, 6 * Minuto + 1);
            ultima = k;
        }
    // Without a scheduled slot after the first there is no exit to move, so the day stays as
    // drawn.
    if (ultima < 1) return marcacoes;
    if (sorteio.bounded(100) < 8) *marcacoes[0] += sorteio.bounded(12 * Minuto, 45 * Minuto);
    // The extra pair is drawn only when the early exit was not, and only when the fourth slot is
    // scheduled, since it starts from that punch.
    if (sorteio.bounded(100) < 5) *marcacoes[ultima] -= sorteio.bounded(15 * Minuto, 90 * Minuto);
    else if (ultima == 3 && sorteio.bounded(100) < 6) {
        marcacoes[4] = *marcacoes[3] + sorteio.bounded(20 * Minuto, 40 * Minuto);
        marcacoes[5] = *marcacoes[4] + sorteio.bounded(60 * Minuto, 150 * Minuto);
    }
    return marcacoes;
}

}  // namespace

void CalculaSaldoDia(DiaPonto& dia, const TPontoConf& turno) {
    using M = MarcacaoDoDia;
    const int w = DiaDaSemana(dia.Data);
    const int toleraAcima = Segundos(turno.ToleraAcima);
    const int toleraAbaixo = Segundos(turno.ToleraAbaixo);
    for (int s = 0; s < 4; ++s) {
        const int marcada = Segundos(dia.Marcacao(static_cast<M>(s)));
        // An empty slot and a punch in the first second after midnight both come out as 0 and set
        // no flag.
        if (marcada == 0) continue;
        const int previsto = Segundos(turno.Dias[w].horas[s]);
        // The comparisons are strict: for 08:00 with a tolerance of 5 minutes, 07:55:00 sets
        // nothing and 07:54:59 sets Adiantado.
        if (previsto - toleraAbaixo > marcada) dia.Adiantado = true;
        if (previsto + toleraAcima < marcada) dia.Atrasado = true;
    }
    // The total of the last exit punched: Extra2, else Saida2, else Saida1.
    int total = Par(dia, M::Entrada1, M::Saida1);
    if (Segundos(dia.Marcacao(M::Extra2)) != 0) total += Par(dia, M::Entrada2, M::Saida2) + Par(dia, M::Extra1, M::Extra2);
    else if (Segundos(dia.Marcacao(M::Saida2)) != 0) total += Par(dia, M::Entrada2, M::Saida2);

    const int previsto = Segundos(turno.Dias[w].total);
    // The margin decides whether there is a balance but is not taken off it. With both tolerances
    // at 5 minutes it is 20 minutes: on an 8-hour shift, 8:20 gives no credit and 8:21 gives the
    // full 21 minutes.
    const int margem = 2 * (toleraAcima + toleraAbaixo);
    dia.TotalDia = total * qint64{1000};
    dia.Credito = total > previsto + margem ? (total - previsto) * qint64{1000} : 0;
    dia.Debito = total < previsto - margem ? (previsto - total) * qint64{1000} : 0;
    // A flag not set above becomes an explicit false; one already true on entry stays true.
    dia.Atrasado = dia.Atrasado.value_or(false);
    dia.Adiantado = dia.Adiantado.value_or(false);
}

std::vector<DiaPonto> GeraPontosDemo(const QList<FuncionarioDemo>& funcionarios, const QMap<int, TPontoConf>& turnos,
                                     const QSet<QDate>& feriados, const QDate& inicio, const QDate& fim) {
    QRandomGenerator sorteio(18991230);
    std::vector<DiaPonto> dias;
    for (QDate data = inicio; data <= fim; data = data.addDays(1)) {
        if (feriados.contains(data)) continue;
        for (const FuncionarioDemo& f : funcionarios) {
            const TPontoConf turno = turnos.value(f.turno);
            const DiaDoTurno& diaDoTurno = turno.Dias[DiaDaSemana(data)];
            // On a day off the short circuit skips the draw, so only working days use up the
            // generator. About 4 in 100 of those become absences.
            if (!diaDoTurno.util || sorteio.bounded(100) < 4) continue;
            DiaPonto dia;
            dia.CodUsuario = f.codigo;
            dia.Turno = f.turno;
            dia.Data = data;
            // Stored as 1 for Sunday to 7 for Saturday, one above the index used in Dias.
            dia.DiaSemana = DiaDaSemana(data) + 1;
            const auto marcacoes = MarcacoesDoDia(diaDoTurno, sorteio);
            for (int m = 0; m < QuantidadeMarcacoes; ++m)
                if (marcacoes[m]) dia.Marcacao(static_cast<MarcacaoDoDia>(m)) = *marcacoes[m] * qint64{1000};
            CalculaSaldoDia(dia, turno);
            dias.push_back(dia);
        }
    }
    return dias;
}
