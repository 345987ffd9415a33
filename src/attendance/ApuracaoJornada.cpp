#include "attendance/ApuracaoJornada.h"

#include <algorithm>

namespace {

bool RepousoSemanalEntre(const Jornada& anterior, const Jornada& seguinte, const QList<AusenciaTratada>& ausencias) {
    return std::any_of(ausencias.cbegin(), ausencias.cend(), [&](const AusenciaTratada& a) {
        return a.tipo == TipoAusencia::DescansoSemanal && anterior.Fim().date() <= a.data && a.data < seguinte.Inicio().date();
    });
}

// What the treatment's entries of the day change in its balance and in the totals.
void AplicaAusencias(DiaApurado& dia, TotaisPeriodo& totais) {
    for (const AusenciaTratada& a : dia.ausencias) {
        switch (a.tipo) {
        case TipoAusencia::DescansoSemanal:
        case TipoAusencia::FolgaFeriado:
            if (dia.jornadas.isEmpty()) dia.saldo.falta = 0;
            break;
        case TipoAusencia::FaltaInjustificada: ++totais.faltas; break;
        case TipoAusencia::CreditoBancoHoras: totais.bancoCredito += a.minutos; break;
        case TipoAusencia::CompensacaoBancoHoras:
            dia.saldo.falta = std::max(0, dia.saldo.falta - a.minutos);
            totais.bancoCompensacao += a.minutos;
            break;
        }
    }
}

void Soma(const DiaApurado& dia, TotaisPeriodo& t) {
    t.trabalhado += dia.saldo.trabalhado;
    t.extra += dia.saldo.extra;
    t.falta += dia.saldo.falta;
    t.noturno += dia.noturno;
    t.intervaloSuprimido += dia.intervaloSuprimido;
    t.intervaloExcedente += dia.intervaloExcedente;
    t.descansoFaltante += dia.descansoFaltante;
}

}  // namespace

ApuracaoPeriodo ApuraPeriodo(const QDate& inicio, const QDate& fim, const QList<MarcacaoFeita>& feitas,
                             const Tratamentos& tratamentos, const QMap<QDate, HorarioContratual>& horarios,
                             const PoliticaJornada& politica) {
    const QList<Jornada> jornadas = MontaJornadas(feitas, tratamentos, politica);
    ApuracaoPeriodo apuracao;
    for (QDate data = inicio; data <= fim; data = data.addDays(1)) {
        DiaApurado dia;
        dia.data = data;
        const auto horario = horarios.constFind(data);
        dia.horario = horario == horarios.cend() ? nullptr : &*horario;
        QList<Periodo> trabalho;
        for (qsizetype i = 0; i < jornadas.size(); ++i) {
            const Jornada& j = jornadas[i];
            if (j.Data() != data) continue;
            dia.jornadas << j;
            trabalho << j.Trabalho();
            dia.noturno += CalculaNoturno(j.Trabalho(), politica);
            const IntervaloApurado intervalo = ConfereIntervalo(j, politica);
            dia.intervaloSuprimido += intervalo.suprimido;
            dia.intervaloExcedente += intervalo.excedente;
            if (i > 0) {
                const bool semanal = RepousoSemanalEntre(jornadas[i - 1], j, tratamentos.ausencias);
                dia.descansoFaltante += ConfereDescanso(jornadas[i - 1], j, semanal, politica).faltante;
            }
            dia.semSaida = dia.semSaida || j.semSaida;
        }
        dia.saldo = CalculaSaldo(trabalho, data, dia.horario, politica);
        for (const AusenciaTratada& a : tratamentos.ausencias)
            if (a.data == data) dia.ausencias << a;
        AplicaAusencias(dia, apuracao.totais);
        Soma(dia, apuracao.totais);
        apuracao.dias << dia;
    }
    return apuracao;
}
