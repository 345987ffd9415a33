#include "attendance/uFiltroPontos.h"

#include "settings/Falhas.h"
#include "settings/Relogio.h"
#include "settings/uFormatos.h"

namespace {

// Each bound narrows what the ones before it left: the filters add up as conditions do.
void Limita(ConsultaPontos& consulta, const QDate& de, const QDate& ate) {
    if (de.isValid() && (!consulta.de || de > *consulta.de)) consulta.de = de;
    if (ate.isValid() && (!consulta.ate || ate < *consulta.ate)) consulta.ate = ate;
}

// A bound of the range that does not read as a date is left out without a word.
QDate LimiteDoPeriodo(const QString& texto) {
    TDateTime data = 0;
    if (texto.isEmpty() || !TryStrToDate(texto, data)) return {};
    return ParaQDate(data);
}

}  // namespace

ConsultaPontos ConsultaDoFiltro(const TRelPontosPar& par, const QDate& hoje) {
    ConsultaPontos consulta;
    if (par.CodUsuario != -1) consulta.codUsuario = par.CodUsuario;
    consulta.soAtrasados = par.Atrasado;
    consulta.soAdiantados = par.Adiantado;
    if (par.Dia) Limita(consulta, hoje, hoje);
    if (par.Semana) {
        const QDate segunda = hoje.addDays(1 - hoje.dayOfWeek());
        Limita(consulta, segunda, segunda.addDays(6));
    }
    if (par.Mes) {
        const QDate primeiro(hoje.year(), hoje.month(), 1);
        Limita(consulta, primeiro, primeiro.addDays(hoje.daysInMonth() - 1));
    }
    if (par.Periodo) Limita(consulta, LimiteDoPeriodo(par.DataDe), LimiteDoPeriodo(par.DataAte));
    return consulta;
}

ConsultaPontos MontaConsultaPontos(const TRelPontosPar& par) {
    return RelancaComo(QStringLiteral("Erro ao montar SQL pontos"), [&] { return ConsultaDoFiltro(par, Date()); });
}
