#include "attendance/uTurnos.h"

#include "attendance/Falhas.h"
#include "store/Banco.h"
#include "store/uPellarDB.h"

std::vector<std::unique_ptr<TPontoConf>> Turnos;
QStringList ListaFeriados;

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

void LeTurno(const TXQuery& q, TPontoConf& turno) {
    for (int w = 0; w < 7; ++w) {
        const QString& dia = DiasDaSemana[w];
        for (int k = 0; k < 4; ++k)
            turno.Horarios[k * 7 + w] = q.FieldByName(QStringLiteral("HORA%1_%2").arg(k + 1).arg(dia)).AsDateTime();
        turno.Totais[w] = q.FieldByName(QStringLiteral("TOTAL_") + dia).AsDateTime();
        turno.DiasUteis[w] = q.FieldByName(dia).AsBoolean();
    }
    turno.ToleraAcima = q.FieldByName(QStringLiteral("TOLERA_ACIMA")).AsDateTime();
    turno.ToleraAbaixo = q.FieldByName(QStringLiteral("TOLERA_ABAIXO")).AsDateTime();
    turno.Feriados = q.FieldByName(QStringLiteral("FERIADOS")).AsBoolean();
    turno.Turno = q.FieldByName(QStringLiteral("TURNO")).AsInteger();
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
        for (; !q.IsEmpty() && !q.Eof(); q.Next())
            LeTurno(q, EntradaDe(q.FieldByName(QStringLiteral("TURNO")).AsInteger()));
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
