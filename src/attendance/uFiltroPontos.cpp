#include "attendance/uFiltroPontos.h"

#include "settings/Falhas.h"
#include "settings/Relogio.h"
#include "store/uPellarDB.h"

namespace {

QString Intervalo(const QString& maiorIgual, TDateTime de, const QString& menorIgual, TDateTime ate) {
    return maiorIgual + SQLData(de) + menorIgual + SQLData(ate);
}

// A bound of the range that does not read as a date is left out without a word.
QString LimiteDoPeriodo(const QString& texto, const QString& condicao) {
    TDateTime data = 0;
    if (texto.isEmpty() || !TryStrToDate(texto, data)) return {};
    return condicao + SQLData(data);
}

QString Condicao(const TRelPontosPar& par) {
    QString texto = par.CodUsuario == -1 ? QStringLiteral(" (1 = 1)")
                                         : QStringLiteral(" COD_USUARIO = ") + SQLInteiro(par.CodUsuario);
    if (par.Atrasado) texto += QStringLiteral(" AND ATRASADO = TRUE");
    if (par.Adiantado) texto += QStringLiteral(" AND ADIANTADO = TRUE");
    const TDateTime hoje = Date();
    if (par.Dia) texto += QStringLiteral(" AND DATA = ") + SQLData(hoje);
    const QString de = QStringLiteral(" AND DATA >= "), ate = QStringLiteral(" AND DATA <= ");
    if (par.Semana) {
        const TDateTime segunda = StartOfTheWeek(hoje);
        texto += Intervalo(de, segunda, ate, segunda + 6);
    }
    if (par.Mes) {
        const TDateTime primeiro = StartOfTheMonth(hoje);
        texto += Intervalo(de, primeiro, ate, primeiro + DaysInMonth(hoje) - 1);
    }
    if (par.Periodo) {
        texto += LimiteDoPeriodo(par.DataDe, QStringLiteral(" AND  DATA >= "));
        texto += LimiteDoPeriodo(par.DataAte, QStringLiteral(" AND  DATA <= "));
    }
    return texto + QStringLiteral(" ORDER BY DATA");
}

}  // namespace

QString MontaSQLPontos() {
    return RelancaComo(QStringLiteral("Erro ao montar SQL pontos"), [] { return Condicao(RelPontosPar); });
}
