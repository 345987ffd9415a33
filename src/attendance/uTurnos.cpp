#include "attendance/uTurnos.h"

#include "settings/Falhas.h"
#include "attendance/PosicoesColunas.h"
#include "store/Banco.h"
#include "store/uPellarDB.h"

namespace {

// The weekday words of the PONTOCONF columns, Sunday first.
const std::array<QString, 7> DiasDaSemana = {
    QStringLiteral("DOMINGO"), QStringLiteral("SEGUNDA"), QStringLiteral("TERCA"), QStringLiteral("QUARTA"),
    QStringLiteral("QUINTA"),  QStringLiteral("SEXTA"),   QStringLiteral("SABADO")};

TPontoConf& EntradaDe(int turno) {
    if (turno < 0) throw Erro(QStringLiteral("Número de turno inválido em PONTOCONF: %1").arg(turno));
    // Grows only: a store that returns the rows out of order loses no schedule.
    if (Turnos.size() < static_cast<size_t>(turno) + 1) Turnos.resize(static_cast<size_t>(turno) + 1);
    if (!Turnos[turno]) Turnos[turno] = std::make_unique<TPontoConf>();
    return *Turnos[turno];
}

// 08:00-12:00 and 14:00-18:00 on all seven days, eight hours a day, no tolerance.
void PreencheTurnoPadrao(TPontoConf& turno) {
    const std::array<TDateTime, 4> horas = {StrToTime(QStringLiteral("08:00:00")), StrToTime(QStringLiteral("12:00:00")),
                                            StrToTime(QStringLiteral("14:00:00")), StrToTime(QStringLiteral("18:00:00"))};
    for (int w = 0; w < 7; ++w) {
        for (int k = 0; k < 4; ++k) turno.Horarios[k * 7 + w] = horas[k];
        turno.Totais[w] = StrToTime(QStringLiteral("08:00:00"));
        turno.DiasUteis[w] = true;
    }
}

// The PONTOCONF columns in the order LeTurno reads them: for each weekday HORA1..HORA4,
// TOTAL and the working-day flag; then the tolerances, FERIADOS and TURNO.
const QStringList& ColunasPontoconf() {
    static const QStringList colunas = [] {
        QStringList nomes;
        for (const QString& dia : DiasDaSemana) {
            for (int k = 1; k <= 4; ++k) nomes << QStringLiteral("HORA%1_%2").arg(k).arg(dia);
            nomes << QStringLiteral("TOTAL_") + dia << dia;
        }
        return nomes << QStringLiteral("TOLERA_ACIMA") << QStringLiteral("TOLERA_ABAIXO") << QStringLiteral("FERIADOS")
                     << QStringLiteral("TURNO");
    }();
    return colunas;
}

constexpr int ColunasPorDia = 6;
// Places in ColunasPontoconf after the seven weekday groups.
enum { ToleraAcima = 7 * ColunasPorDia, ToleraAbaixo, FlagFeriados, Numero };

void LeTurno(const TXQuery& q, const std::vector<int>& pos, TPontoConf& turno) {
    auto campo = [&](int i) { return q.Fields(pos[static_cast<size_t>(i)]); };
    for (int w = 0; w < 7; ++w) {
        const int base = w * ColunasPorDia;
        for (int k = 0; k < 4; ++k) turno.Horarios[k * 7 + w] = campo(base + k).AsDateTime();
        turno.Totais[w] = campo(base + 4).AsDateTime();
        turno.DiasUteis[w] = campo(base + 5).AsBoolean();
    }
    turno.ToleraAcima = campo(ToleraAcima).AsDateTime();
    turno.ToleraAbaixo = campo(ToleraAbaixo).AsDateTime();
    turno.Feriados = campo(FlagFeriados).AsBoolean();
    turno.Turno = campo(Numero).AsInteger();
}

}  // namespace

void CarregaTurnos() {
    if (!DataBaseVESK().Connected()) {
        Msg().Erro(QStringLiteral("Erro ao acessar o banco de dados.\r\nO banco de dados não está aberto!"));
        return;
    }
    RelancaComo(QStringLiteral("Erro ao calcular total horas dos pontos"), [] {
        Turnos.resize(1);
        PreencheTurnoPadrao(EntradaDe(0));
        TXQuery q;
        q.SQL.append(AjustaSQL(QStringLiteral("SELECT * FROM PONTOCONF")));
        q.Open();
        if (q.IsEmpty()) return;
        const std::vector<int> pos = PosicoesColunas(q, ColunasPontoconf());
        for (; !q.Eof(); q.Next()) LeTurno(q, pos, EntradaDe(q.Fields(pos[Numero]).AsInteger()));
    });
}

void CarregaFeriados() {
    ListaFeriados.clear();
    MostraFalhaDe(QStringLiteral("Erro ao carregar feriados."), [] {
        TXQuery q;
        q.SQL.append(AjustaSQL(QStringLiteral("SELECT * FROM FERIADOS")));
        q.Open();
        for (; !q.IsEmpty() && !q.Eof(); q.Next())
            ListaFeriados.append(DateToStr(q.FieldByName(QStringLiteral("DATA")).AsDateTime()));
    });
}

bool EhFeriado(TDateTime data) { return ListaFeriados.contains(DateToStr(data)); }

const TPontoConf* TurnoExistente(int turno) {
    if (turno < 0 || static_cast<size_t>(turno) >= Turnos.size()) return nullptr;
    return Turnos[turno].get();
}
