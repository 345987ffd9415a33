#include "attendance/HoraNoturna.h"

#include <algorithm>

namespace {

qint64 Sobreposicao(const Periodo& a, const QDateTime& inicio, const QDateTime& fim) {
    const QDateTime de = std::max(a.inicio, inicio), ate = std::min(a.fim, fim);
    return de < ate ? de.secsTo(ate) / 60 : 0;
}

// The night period that begins on the evening of data.
Periodo Noite(const QDate& data, const QDateTime& referencia, const PoliticaJornada& p) {
    QDateTime inicio = referencia, fim = referencia;
    inicio.setDate(data);
    inicio.setTime(p.inicioNoturno);
    fim.setDate(p.fimNoturno <= p.inicioNoturno ? data.addDays(1) : data);
    fim.setTime(p.fimNoturno);
    return {inicio, fim};
}

// The night periods that the work touches, in order.
QList<Periodo> Noites(const QList<Periodo>& trabalho, const PoliticaJornada& p) {
    QList<Periodo> noites;
    const QDateTime& referencia = trabalho.first().inicio;
    for (QDate d = trabalho.first().inicio.date().addDays(-1); d <= trabalho.last().fim.date(); d = d.addDays(1))
        noites << Noite(d, referencia, p);
    return noites;
}

}  // namespace

TempoNoturno CalculaNoturno(const QList<Periodo>& trabalho, const PoliticaJornada& politica) {
    TempoNoturno tempo;
    if (trabalho.isEmpty()) return tempo;
    const QList<Periodo> noites = Noites(trabalho, politica);
    int total = 0;
    for (const Periodo& p : trabalho) {
        total += p.Minutos();
        for (const Periodo& noite : noites) tempo.noturno += static_cast<int>(Sobreposicao(p, noite.inicio, noite.fim));
    }
    // Held at night: begun inside a night period, with most of the work in it.
    const QDateTime comeco = trabalho.first().inicio;
    const auto noiteDoComeco = std::find_if(noites.cbegin(), noites.cend(),
                                            [&comeco](const Periodo& n) { return n.inicio <= comeco && comeco < n.fim; });
    if (noiteDoComeco != noites.cend() && tempo.noturno * 2 > total) {
        const QDateTime seguinte = noiteDoComeco->inicio.addDays(1);
        for (const Periodo& p : trabalho) tempo.prorrogacao += static_cast<int>(Sobreposicao(p, noiteDoComeco->fim, seguinte));
    }
    tempo.diurno = total - tempo.noturno - tempo.prorrogacao;
    tempo.contadoSetimos = 8LL * tempo.noturno + (politica.horaReduzidaNaProrrogacao ? 8LL : 7LL) * tempo.prorrogacao;
    return tempo;
}
