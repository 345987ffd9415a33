// Reading back the tables of the server system.

#include "Cadastros.h"
#include "data/TabelasVesk.h"
#include "EscritaSQL.h"

namespace {

// NULL becomes nullopt and so stays distinct from midnight, which is a real time. TimeOf drops the
// date part, as only the time of day counts in a shift.
std::optional<TDateTime> HoraOuVazio(const TField& campo) {
    return campo.IsNull() ? std::nullopt : std::optional<TDateTime>(TimeOf(campo.AsDateTime()));
}

using Papel = ColunaPontoconf::Papel;

// Puts one column's value where its papel says; for day and hour columns, dia and hora are the
// indexes into the shift. A new Papel needs a case here, or its column is read and dropped.
void LeCampo(const TField& campo, const ColunaPontoconf& coluna, TurnoNovo& turno) {
    switch (coluna.papel) {
    case Papel::DiaUtil: turno.dias[coluna.dia].util = campo.AsBoolean(); break;
    case Papel::Hora: turno.dias[coluna.dia].horas[coluna.hora] = HoraOuVazio(campo); break;
    case Papel::Total: turno.dias[coluna.dia].total = HoraOuVazio(campo); break;
    case Papel::ToleraAcima: turno.toleraAcima = HoraOuVazio(campo); break;
    case Papel::ToleraAbaixo: turno.toleraAbaixo = HoraOuVazio(campo); break;
    case Papel::Feriados:
        // A NULL leaves the member as constructed, so "not stated" is not turned into "no".
        if (!campo.IsNull()) turno.feriados = campo.AsBoolean();
        break;
    // The shift's number is not part of TurnoNovo's reading: LeTurnos takes it from the row
    // itself.
    case Papel::Turno: break;
    }
}

// The columns come from DescricaoPontoconf and are read by name, so their order in the table does
// not matter. The loop has to finish first: the working-day flags of an old layout are worked out
// from totals it has just loaded.
TurnoNovo LeTurno(const TXQuery& consulta, const LayoutVesk& layout) {
    TurnoNovo turno;
    for (const ColunaPontoconf& coluna : DescricaoPontoconf(layout)) LeCampo(consulta.FieldByName(coluna.nome()), coluna, turno);
    // An old layout has no working-day flags: the station takes them from the totals.
    if (!layout.pontoconfComDiasUteis)
        for (DiaTurno& dia : turno.dias) dia.util = DiaUtilPeloTotal(dia.total);
    return turno;
}

}  // namespace

QList<UsuarioNovo> LeUsuarios(const LayoutVesk& layout) {
    TXQuery consulta;
    consulta.SQL.append(QStringLiteral("SELECT * FROM USUARIOS ORDER BY CODIGO"));
    consulta.Open();
    QList<UsuarioNovo> usuarios;
    for (; !consulta.Eof(); consulta.Next()) {
        UsuarioNovo u;
        u.codigo = consulta.FieldByName(QStringLiteral("CODIGO")).AsInteger();
        u.login = consulta.FieldByName(QStringLiteral("LOGIN")).AsString();
        // Taken over as the column holds it, with no decoding in this function.
        u.senhaCry = consulta.FieldByName(QStringLiteral("SENHACRY")).AsString();
        u.nome = consulta.FieldByName(QStringLiteral("NOME")).AsString();
        u.categoria = consulta.FieldByName(QStringLiteral("CATEGORIA")).AsInteger();
        u.tipo = consulta.FieldByName(QStringLiteral("TIPO")).AsInteger();
        u.ramal = consulta.FieldByName(QStringLiteral("RAMAL")).AsInteger();
        u.contato = consulta.FieldByName(QStringLiteral("CONTATO")).AsBoolean();
        u.usuario = consulta.FieldByName(QStringLiteral("USUARIO")).AsInteger();
        // Asking for TURNO in a layout without it would look up a column that is not in the
        // result. A missing column and a NULL end alike: u.turno is left unset.
        if (layout.usuariosComTurno) {
            const TField turno = consulta.FieldByName(QStringLiteral("TURNO"));
            if (!turno.IsNull()) u.turno = turno.AsInteger();
        }
        usuarios.append(u);
    }
    return usuarios;
}

QList<TurnoCadastrado> LeTurnos(const LayoutVesk& layout) {
    TXQuery consulta;
    // A layout without TURNO has no column to sort by, so its rows come in whatever order the
    // database gives.
    consulta.SQL.append(layout.pontoconfComTurno ? QStringLiteral("SELECT * FROM PONTOCONF ORDER BY TURNO")
                                                 : QStringLiteral("SELECT * FROM PONTOCONF"));
    consulta.Open();
    QList<TurnoCadastrado> turnos;
    for (; !consulta.Eof(); consulta.Next()) {
        // Without a TURNO column the number is the row's position from 1: when the third row is
        // read, turnos holds 2 entries and the number is 3.
        const int numero = layout.pontoconfComTurno ? consulta.FieldByName(QStringLiteral("TURNO")).AsInteger()
                                                    : static_cast<int>(turnos.size()) + 1;
        turnos.append({numero, LeTurno(consulta, layout)});
    }
    return turnos;
}

QList<Feriado> LeFeriados() {
    TXQuery consulta;
    consulta.SQL.append(QStringLiteral("SELECT * FROM FERIADOS ORDER BY DATA"));
    consulta.Open();
    QList<Feriado> feriados;
    for (; !consulta.Eof(); consulta.Next())
        feriados.append({DateOf(consulta.FieldByName(QStringLiteral("DATA")).AsDateTime()),
                         consulta.FieldByName(QStringLiteral("DESCRICAO")).AsString()});
    return feriados;
}

// A table name cannot be a bound parameter, so it is joined to the SQL text. Callers must pass a
// fixed name of the schema, not something typed.
int ContaLinhas(const QString& tabela) { return LeInteiro(QStringLiteral("SELECT COUNT(*) FROM ") + tabela); }

// COUNT(*) yields a row even when nothing matches, so an unknown code reads as 0 and not as an
// empty result.
bool ExisteUsuario(int codigo) {
    return LeInteiro(QStringLiteral("SELECT COUNT(*) FROM USUARIOS WHERE CODIGO = $1"), {ParamInteiro(codigo)}) > 0;
}
