#include "attendance/uTotaisPeriodo.h"

#include "settings/Falhas.h"
#include "settings/Milissegundos.h"
#include "attendance/uTurnos.h"
#include "data/RepositorioPontos.h"
#include "settings/uFormatos.h"
#include "store/Banco.h"

#include <optional>

namespace {

constexpr qint64 MSegPorHora = 3600000;

struct Somas {
    qint64 trabalhado = 0;
    qint64 credito = 0;
    qint64 debito = 0;
    qint64 previsto = 0;
};

// The first row's shift serves the whole period; a shift without a schedule falls
// back to the default shift 0.
const TPontoConf& TurnoDoPeriodo(const Escala& escala, int turno) {
    if (const TPontoConf* conf = TurnoExistente(escala, turno)) return *conf;
    if (const TPontoConf* padrao = TurnoExistente(escala, 0)) return *padrao;
    throw Erro(QStringLiteral("Não há horário de turno carregado."));
}

// Expected hours count only on a working day of the shift that is no holiday, and only
// when the shift's holiday flag is set.
qint64 PrevistoDoDia(const Escala& escala, const TPontoConf& turno, const QDate& data) {
    const int w = DayOfWeek(data) - 1;
    if (!turno.ComFeriados() || !turno.DiaUtil(w) || EhFeriado(escala, data)) return 0;
    return MsDoDia(turno.Total(w));
}

void FechaSaldo(Somas& s) {
    if (s.trabalhado == 0 || s.previsto == 0) return;
    s.credito = s.trabalhado > s.previsto ? s.trabalhado - s.previsto : 0;
    s.debito = s.trabalhado < s.previsto ? s.previsto - s.trabalhado : 0;
}

QString Horas(qint64 ms) { return FormataDecimal(static_cast<double>(ms) / MSegPorHora, 2, 2); }

std::optional<Somas> SomaPeriodo(TDatabase& banco, const Escala& escala, const TRelPontosPar& filtro) {
    std::optional<Somas> somas;
    const TPontoConf* turno = nullptr;
    RepositorioPontos(banco.conexao()).PercorreSaldos(MontaConsultaPontos(filtro), [&](const SaldoDoDia& dia) {
        if (!turno) turno = &TurnoDoPeriodo(escala, dia.Turno.value_or(0));
        Somas& s = somas ? *somas : somas.emplace();
        s.trabalhado += MsDoDia(dia.TotalDia.value_or(0));
        s.credito += MsDoDia(dia.Credito.value_or(0));
        s.debito += MsDoDia(dia.Debito.value_or(0));
        s.previsto += PrevistoDoDia(escala, *turno, dia.Data);
    });
    if (somas) FechaSaldo(*somas);
    return somas;
}

}  // namespace

void CalculaTotaisPeriodo(TDatabase& banco, const Escala& escala, const TRelPontosPar& filtro, QString& total,
                          QString& debito, QString& credito) {
    const std::optional<Somas> somas = RelancaComo(QStringLiteral("Erro ao calcular debito credito total horas ponto"),
                                                   [&] { return SomaPeriodo(banco, escala, filtro); });
    if (!somas) return;
    total = Horas(somas->trabalhado);
    debito = Horas(somas->debito);
    credito = Horas(somas->credito);
}
