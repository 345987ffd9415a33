/*
 * Turns the figures of a treated day into the texts and minute sums that the timesheet shows. Both
 * mark formats build on Hora and differ in the letters they add after it, and the absence texts
 * take their minutes from TextoMinutos.
 */
#include "reports/TextosEspelho.h"

namespace {

QString Dois(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// A mark at 00:10 on the day after dia gives "00:10(+1)"; on an earlier day the number brings its
// own minus, so only the plus is added.
QString Hora(const MarcacaoTratada& m, const QDate& dia) {
    const qint64 dias = dia.daysTo(m.momento.date());
    const QString hora = m.momento.toString(QStringLiteral("HH:mm"));
    return dias == 0 ? hora : hora + QStringLiteral("(%1%2)").arg(dias > 0 ? QStringLiteral("+") : QString()).arg(dias);
}

}  // namespace

// The sign is taken before dividing, because -30 / 60 is 0 and would lose it.
QString TextoMinutos(int minutos) {
    const QString sinal = minutos < 0 ? QStringLiteral("-") : QString();
    minutos = std::abs(minutos);
    return sinal + Dois(minutos / 60) + QLatin1Char(':') + Dois(minutos % 60);
}

QString TextoMarcacao(const MarcacaoTratada& m, const QDate& dia) {
    QString texto = Hora(m, dia);
    // Disregarded is tested first, so an included mark that was disregarded shows only "(D)".
    if (m.tipo == TipoMarcacao::Desconsiderada) return texto + QStringLiteral(" (D)");
    if (m.fonte == FonteMarcacao::Incluida) return texto + QStringLiteral(" (I)");
    if (m.fonte == FonteMarcacao::PreAssinalada) return texto + QStringLiteral(" (P)");
    return texto;
}

QString TextoMarcacaoComFonte(const MarcacaoTratada& m, const QDate& dia) {
    // The source's enum value is itself the character of its letter.
    QString texto = Hora(m, dia) + QLatin1Char(' ') + QLatin1Char(static_cast<char>(m.fonte));
    if (m.tipo == TipoMarcacao::Desconsiderada) texto += QStringLiteral(" D");
    return texto;
}

// Nothing is sorted here: the time order is the one the journeys and their marks already have.
QList<MarcacaoTratada> MarcacoesDoDia(const DiaApurado& dia) {
    QList<MarcacaoTratada> marcacoes;
    for (const Jornada& j : dia.jornadas) marcacoes << j.marcacoes;
    return marcacoes;
}

QString TextoAusencia(const AusenciaTratada& a) {
    switch (a.tipo) {
    case TipoAusencia::DescansoSemanal: return QStringLiteral("Descanso semanal");
    case TipoAusencia::FaltaInjustificada: return QStringLiteral("Falta injustificada");
    case TipoAusencia::CreditoBancoHoras: return QStringLiteral("Crédito no banco de horas (%1)").arg(TextoMinutos(a.minutos));
    case TipoAusencia::CompensacaoBancoHoras:
        return QStringLiteral("Compensação do banco de horas (%1)").arg(TextoMinutos(a.minutos));
    case TipoAusencia::FolgaFeriado: return QStringLiteral("Folga compensatória de feriado");
    }
    return {};
}

QString TextoAusencias(const QList<AusenciaTratada>& ausencias) {
    QStringList textos;
    for (const AusenciaTratada& a : ausencias) textos << TextoAusencia(a);
    return textos.join(QStringLiteral(", "));
}

int NoturnoRelogio(const TempoNoturno& noturno) { return noturno.noturno + noturno.prorrogacao; }

// Swaps the night's clock minutes for the counted ones: 480 worked with 70 at night, counted as
// 80, gives 490.
int TrabalhadoComHoraReduzida(const DiaApurado& dia) {
    return dia.saldo.trabalhado - NoturnoRelogio(dia.noturno) + dia.noturno.Contado();
}

QString PeriodoNoNome(const MesApurado& mes) {
    return mes.inicio.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_') + mes.fim.toString(QStringLiteral("yyyyMMdd"));
}
