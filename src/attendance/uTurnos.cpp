#include "attendance/uTurnos.h"

#include "settings/Falhas.h"
#include "attendance/PosicoesColunas.h"
#include "store/Banco.h"
#include "data/TabelasVesk.h"
#include "store/uPellarDB.h"

namespace {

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

using Papel = ColunaPontoconf::Papel;

// The PONTOCONF columns in the order they are read (which matters only when a value is
// unreadable: what came before it stays loaded): for each weekday, Sunday first, HORA1..HORA4,
// TOTAL and the working-day flag; then the tolerances, FERIADOS and TURNO.
const QList<ColunaPontoconf>& ColunasLidas() {
    static const QList<ColunaPontoconf> colunas = [] {
        QList<ColunaPontoconf> lidas;
        for (int w = 0; w < 7; ++w) {
            for (int k = 0; k < 4; ++k) lidas.append({Papel::Hora, w, k});
            lidas.append({Papel::Total, w});
            lidas.append({Papel::DiaUtil, w});
        }
        for (const Papel papel : {Papel::ToleraAcima, Papel::ToleraAbaixo, Papel::Feriados, Papel::Turno}) lidas.append({papel});
        return lidas;
    }();
    return colunas;
}

// Their names, for the look-up of their places in the result.
const QStringList& ColunasPontoconf() {
    static const QStringList nomes = [] {
        QStringList lista;
        for (const ColunaPontoconf& coluna : ColunasLidas()) lista << coluna.nome();
        return lista;
    }();
    return nomes;
}

void LeCampo(const TField& campo, const ColunaPontoconf& coluna, TPontoConf& turno) {
    switch (coluna.papel) {
    case Papel::Hora: turno.Horarios[coluna.hora * 7 + coluna.dia] = campo.AsDateTime(); break;
    case Papel::Total: turno.Totais[coluna.dia] = campo.AsDateTime(); break;
    case Papel::DiaUtil: turno.DiasUteis[coluna.dia] = campo.AsBoolean(); break;
    case Papel::ToleraAcima: turno.ToleraAcima = campo.AsDateTime(); break;
    case Papel::ToleraAbaixo: turno.ToleraAbaixo = campo.AsDateTime(); break;
    case Papel::Feriados: turno.Feriados = campo.AsBoolean(); break;
    case Papel::Turno: turno.Turno = campo.AsInteger(); break;
    }
}

void LeTurno(const TXQuery& q, const std::vector<int>& pos, TPontoConf& turno) {
    const QList<ColunaPontoconf>& colunas = ColunasLidas();
    for (qsizetype i = 0; i < colunas.size(); ++i) LeCampo(q.Fields(pos[static_cast<size_t>(i)]), colunas[i], turno);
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
        for (; !q.Eof(); q.Next()) LeTurno(q, pos, EntradaDe(q.Fields(pos.back()).AsInteger()));  // TURNO is read last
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
