#include "attendance/uTotaisPeriodo.h"

#include "settings/Falhas.h"
#include "attendance/Milissegundos.h"
#include "attendance/PosicoesColunas.h"
#include "attendance/uTurnos.h"
#include "store/uPellarDB.h"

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
const TPontoConf& TurnoDoPeriodo(int turno) {
    if (const TPontoConf* conf = TurnoExistente(turno)) return *conf;
    if (const TPontoConf* padrao = TurnoExistente(0)) return *padrao;
    throw Erro(QStringLiteral("Não há horário de turno carregado."));
}

// Expected hours count only on a working day of the shift that is no holiday, and only
// when the shift's holiday flag is set.
qint64 PrevistoDoDia(const TPontoConf& turno, TDateTime data) {
    const int w = DayOfWeek(data) - 1;
    if (!turno.Feriados || !turno.DiasUteis[w] || EhFeriado(data)) return 0;
    return MilissegundosDoDia(turno.Totais[w]);
}

void FechaSaldo(Somas& s) {
    if (s.trabalhado == 0 || s.previsto == 0) return;
    s.credito = s.trabalhado > s.previsto ? s.trabalhado - s.previsto : 0;
    s.debito = s.trabalhado < s.previsto ? s.previsto - s.trabalhado : 0;
}

QString Horas(qint64 ms) { return FormataDecimal(static_cast<double>(ms) / MSegPorHora, 2, 2); }

std::optional<Somas> SomaPeriodo() {
    TXQuery q;
    q.SQL.append(AjustaSQL(QStringLiteral("SELECT TURNO,DATA,CREDITO,DEBITO,COD_USUARIO,TOTAL_DIA,ATRASADO,ADIANTADO "
                                          "FROM PONTOS WHERE ") +
                           MontaSQLPontos()));
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    enum { Turno, TotalDia, Credito, Debito, Data };
    static const QStringList colunas = {QStringLiteral("TURNO"), QStringLiteral("TOTAL_DIA"), QStringLiteral("CREDITO"),
                                        QStringLiteral("DEBITO"), QStringLiteral("DATA")};
    const std::vector<int> pos = PosicoesColunas(q, colunas);
    auto campo = [&](int c) { return q.Fields(pos[static_cast<size_t>(c)]); };
    const TPontoConf& turno = TurnoDoPeriodo(campo(Turno).AsInteger());
    Somas s;
    for (; !q.Eof(); q.Next()) {
        s.trabalhado += MilissegundosDoDia(campo(TotalDia).AsDateTime());
        s.credito += MilissegundosDoDia(campo(Credito).AsDateTime());
        s.debito += MilissegundosDoDia(campo(Debito).AsDateTime());
        s.previsto += PrevistoDoDia(turno, campo(Data).AsDateTime());
    }
    FechaSaldo(s);
    return s;
}

}  // namespace

void CalculaTotaisPeriodo(QString& total, QString& debito, QString& credito) {
    const std::optional<Somas> somas =
        RelancaComo(QStringLiteral("Erro ao calcular debito credito total horas ponto"), SomaPeriodo);
    if (!somas) return;
    total = Horas(somas->trabalhado);
    debito = Horas(somas->debito);
    credito = Horas(somas->credito);
}
