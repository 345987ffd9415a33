#include "attendance/DiaTratado.h"

#include <algorithm>

namespace {

QDateTime NoMinuto(QDateTime momento) {
    momento.setTime(QTime(momento.time().hour(), momento.time().minute()));
    return momento;
}

bool PorMomento(const MarcacaoTratada& a, const MarcacaoTratada& b) { return a.momento < b.momento; }

bool Considerada(const MarcacaoTratada& m) { return m.tipo != TipoMarcacao::Desconsiderada; }

QList<MarcacaoTratada> Consideradas(const Jornada& j) {
    QList<MarcacaoTratada> consideradas;
    std::copy_if(j.marcacoes.cbegin(), j.marcacoes.cend(), std::back_inserter(consideradas), Considerada);
    return consideradas;
}

QList<MarcacaoTratada> TodasAsMarcacoes(const QList<MarcacaoFeita>& feitas, const Tratamentos& t) {
    QList<MarcacaoTratada> todas;
    for (const MarcacaoFeita& f : feitas) {
        MarcacaoTratada m{NoMinuto(f.momento), f.nsr, FonteMarcacao::Original, TipoMarcacao::Entrada, 0, {}};
        for (const Desconsideracao& d : t.desconsideradas)
            if (d.nsr == f.nsr) {
                m.tipo = TipoMarcacao::Desconsiderada;
                m.motivo = d.motivo;
            }
        todas << m;
    }
    for (const MarcacaoIncluida& i : t.incluidas)
        todas << MarcacaoTratada{NoMinuto(i.momento), 0, FonteMarcacao::Incluida, TipoMarcacao::Entrada, 0, i.motivo};
    for (const IntervaloPreAssinalado& p : t.intervalos)
        for (const QDateTime& momento : {p.inicio, p.fim})
            todas << MarcacaoTratada{NoMinuto(momento), 0, FonteMarcacao::PreAssinalada, TipoMarcacao::Entrada, 0, {}};
    std::stable_sort(todas.begin(), todas.end(),
                     PorMomento);
    return todas;
}

// Seconds from the moment to the journey's span (0 inside it).
qint64 Distancia(const Jornada& j, const QDateTime& momento) {
    if (momento < j.Inicio()) return momento.secsTo(j.Inicio());
    return std::max<qint64>(0, j.Fim().secsTo(momento));
}

// Entries and exits alternate over the marks considered; each entry and its exit share
// the pair's number.
void Classifica(Jornada& j) {
    int posicao = 0;
    for (MarcacaoTratada& m : j.marcacoes) {
        if (!Considerada(m)) continue;
        m.tipo = posicao % 2 == 0 ? TipoMarcacao::Entrada : TipoMarcacao::Saida;
        m.sequencia = posicao / 2 + 1;
        ++posicao;
    }
    j.semSaida = posicao % 2 == 1;
}

}  // namespace

QDate Jornada::Data() const { return Inicio().date(); }

QDateTime Jornada::Inicio() const {
    const auto m = std::find_if(marcacoes.cbegin(), marcacoes.cend(), Considerada);
    return m == marcacoes.cend() ? (marcacoes.isEmpty() ? QDateTime() : marcacoes.first().momento) : m->momento;
}

QDateTime Jornada::Fim() const {
    const auto m = std::find_if(marcacoes.crbegin(), marcacoes.crend(), Considerada);
    return m == marcacoes.crend() ? (marcacoes.isEmpty() ? QDateTime() : marcacoes.last().momento) : m->momento;
}

QList<Periodo> Jornada::Trabalho() const {
    const QList<MarcacaoTratada> consideradas = Consideradas(*this);
    QList<Periodo> periodos;
    for (qsizetype i = 0; i + 1 < consideradas.size(); i += 2)
        periodos << Periodo{consideradas[i].momento, consideradas[i + 1].momento};
    return periodos;
}

QList<Periodo> Jornada::Intervalos() const {
    const QList<Periodo> trabalho = Trabalho();
    QList<Periodo> intervalos;
    for (qsizetype i = 0; i + 1 < trabalho.size(); ++i) intervalos << Periodo{trabalho[i].fim, trabalho[i + 1].inicio};
    return intervalos;
}

QList<Jornada> MontaJornadas(const QList<MarcacaoFeita>& feitas, const Tratamentos& tratamentos,
                             const PoliticaJornada& politica) {
    const QList<MarcacaoTratada> todas = TodasAsMarcacoes(feitas, tratamentos);
    QList<Jornada> jornadas;
    QList<MarcacaoTratada> desconsideradas;
    bool entradaAberta = false;
    for (const MarcacaoTratada& m : todas) {
        if (!Considerada(m)) {
            desconsideradas << m;
            continue;
        }
        const int limite = entradaAberta ? politica.saidaAte : politica.novaJornadaApos;
        if (jornadas.isEmpty() || jornadas.last().Fim().secsTo(m.momento) > limite * 60LL) {
            jornadas << Jornada{};
            entradaAberta = false;
        }
        jornadas.last().marcacoes << m;
        entradaAberta = !entradaAberta;
    }
    for (const MarcacaoTratada& m : desconsideradas) {
        if (jornadas.isEmpty()) jornadas << Jornada{};
        const auto perto = std::min_element(jornadas.begin(), jornadas.end(), [&m](const Jornada& a, const Jornada& b) {
            return Distancia(a, m.momento) < Distancia(b, m.momento);
        });
        perto->marcacoes << m;
        std::stable_sort(perto->marcacoes.begin(), perto->marcacoes.end(),
                         PorMomento);
    }
    for (Jornada& j : jornadas) Classifica(j);
    return jornadas;
}
