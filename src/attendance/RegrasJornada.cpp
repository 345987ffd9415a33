#include "attendance/RegrasJornada.h"

#include <algorithm>
#include <cstdlib>

namespace {

int Minutos(const QDateTime& de, const QDateTime& ate) { return static_cast<int>(de.secsTo(ate) / 60); }

}  // namespace

SaldoDia CalculaSaldo(const QList<Periodo>& trabalho, const QDate& data, const HorarioContratual* horario,
                      const PoliticaJornada& politica) {
    SaldoDia saldo;
    for (const Periodo& p : trabalho) saldo.trabalhado += p.Minutos();
    if (!horario) {
        saldo.extra = saldo.trabalhado;
        return saldo;
    }
    int computado = saldo.trabalhado;
    if (!trabalho.isEmpty()) {
        const auto [inicio, fim] = horario->Extremos(data, trabalho.first().inicio);
        // Positive: began late / left late.
        const int naEntrada = Minutos(inicio, trabalho.first().inicio), naSaida = Minutos(fim, trabalho.last().fim);
        const int tolerancia = politica.toleranciaPorMarcacao;
        saldo.variacoesIgnoradas = std::abs(naEntrada) <= tolerancia && std::abs(naSaida) <= tolerancia &&
                                   std::abs(naEntrada) + std::abs(naSaida) <= politica.toleranciaDiaria;
        if (saldo.variacoesIgnoradas) computado += naEntrada - naSaida;
    }
    const int diferenca = computado - horario->Duracao();
    saldo.extra = std::max(0, diferenca);
    saldo.falta = std::max(0, -diferenca);
    return saldo;
}

IntervaloApurado ConfereIntervalo(const Jornada& jornada, const PoliticaJornada& politica) {
    IntervaloApurado intervalo;
    int trabalhado = 0;
    for (const Periodo& p : jornada.Trabalho()) trabalhado += p.Minutos();
    for (const Periodo& p : jornada.Intervalos()) intervalo.concedido = std::max(intervalo.concedido, p.Minutos());
    const bool longo = trabalhado > politica.trabalhoComIntervaloLongo;
    intervalo.exigido = longo ? politica.intervaloLongo : trabalhado > politica.trabalhoComIntervaloCurto ? politica.intervaloCurto : 0;
    intervalo.suprimido = std::max(0, intervalo.exigido - intervalo.concedido);
    if (longo && !politica.permiteIntervaloMaior) intervalo.excedente = std::max(0, intervalo.concedido - politica.intervaloMaximo);
    return intervalo;
}

DescansoApurado ConfereDescanso(const Jornada& anterior, const Jornada& seguinte, bool comRepousoSemanal,
                                const PoliticaJornada& politica) {
    DescansoApurado descanso;
    descanso.descanso = Minutos(anterior.Fim(), seguinte.Inicio());
    descanso.exigido = comRepousoSemanal ? politica.descansoComRepousoSemanal : politica.descansoEntreJornadas;
    descanso.faltante = std::max(0, descanso.exigido - descanso.descanso);
    return descanso;
}
