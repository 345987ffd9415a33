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

}  // namespace

QString NomeDaAusencia(TipoAusencia tipo) { return QString::fromUtf8(DaAusencia(tipo).nome); }

int CodigoDaAusencia(TipoAusencia tipo) { return DaAusencia(tipo).codigo; }

std::optional<TipoAusencia> AusenciaDoCodigo(int codigo) {
    for (const Ausencia& a : Ausencias)
        if (a.codigo == codigo) return a.tipo;
    return std::nullopt;
}
