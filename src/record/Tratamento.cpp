#include "record/Tratamento.h"

namespace {

struct Ausencia {
    TipoAusencia tipo;
    int codigo;
    const char* nome;
};

// The numbers are the table's: never renumbered.
constexpr Ausencia Ausencias[] = {
    {TipoAusencia::DescansoSemanal, 1, "descanso semanal"},
    {TipoAusencia::FaltaInjustificada, 2, "falta injustificada"},
    {TipoAusencia::CreditoBancoHoras, 3, "crédito no banco de horas"},
    {TipoAusencia::CompensacaoBancoHoras, 4, "compensação do banco de horas"},
    {TipoAusencia::FolgaFeriado, 5, "folga compensatória de feriado"},
};

const Ausencia& DaAusencia(TipoAusencia tipo) {
    for (const Ausencia& a : Ausencias)
        if (a.tipo == tipo) return a;
    return Ausencias[0];
}

QString Hora(const QDateTime& momento) { return momento.toString(QStringLiteral("HH:mm")); }

// The end of a break on the day of its start shows its hour only.
QString FimDoIntervalo(const Tratamento& t) {
    return t.fim.date() == t.momento.date() ? Hora(t.fim) : t.fim.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

}  // namespace

QString DescricaoDoTratamento(const Tratamento& t) {
    switch (t.tipo) {
    case TipoTratamento::Inclusao:
        return QStringLiteral("inclusão de %1 às %2")
            .arg(t.sentido == TipoMarcacao::Saida ? QStringLiteral("saída") : QStringLiteral("entrada"), Hora(t.momento));
    case TipoTratamento::Desconsideracao: return QStringLiteral("desconsideração da marcação de NSR %1").arg(t.nsr);
    case TipoTratamento::PreAssinalacao:
        return QStringLiteral("intervalo pré-assinalado de %1 a %2").arg(Hora(t.momento), FimDoIntervalo(t));
    case TipoTratamento::Ausencia:
        return AusenciaComMinutos(t.ausencia) ? QStringLiteral("%1: %2 min").arg(NomeDaAusencia(t.ausencia)).arg(t.minutos)
                                              : NomeDaAusencia(t.ausencia);
    case TipoTratamento::Cancelamento: return QStringLiteral("cancelamento do tratamento %1").arg(t.cancelado);
    }
    return {};
}

QString NomeDaAusencia(TipoAusencia tipo) { return QString::fromUtf8(DaAusencia(tipo).nome); }

int CodigoDaAusencia(TipoAusencia tipo) { return DaAusencia(tipo).codigo; }

std::optional<TipoAusencia> AusenciaDoCodigo(int codigo) {
    for (const Ausencia& a : Ausencias)
        if (a.codigo == codigo) return a.tipo;
    return std::nullopt;
}
