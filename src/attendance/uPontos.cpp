#include "attendance/uPontos.h"

#include "attendance/DiarioPonto.h"
#include "settings/Falhas.h"
#include "attendance/uDefasagem.h"
#include "store/Banco.h"
#include "store/uPellarDB.h"
#include "users/uUsuario.h"

#include <cmath>

namespace {

QString OndeDia(const TPonto& ponto) {
    return QStringLiteral(" WHERE DATA = ") + SQLData(ponto.Data) + QStringLiteral(" AND COD_USUARIO = ") +
           SQLInteiro(ponto.CodUsuario);
}

// One key per employee and day: two stations punching the same day of the same
// employee take turns, every other punch goes on at once.
qint64 ChaveDoDia(const TPonto& ponto) {
    const qint64 dia = std::llround(DateOf(ponto.Data));
    return (dia << 32) | static_cast<quint32>(ponto.CodUsuario);
}

int TurnoDoUsuario(int codUsuario) {
    const TUsuario* usuario = ListaUsuarios ? ListaUsuarios->LocalizaCodigo(codUsuario) : nullptr;
    return usuario ? usuario->Turno.value_or(0) : 0;
}

void LeDia(const TXQuery& q, TPonto& ponto) {
    auto hora = [&q](const char* coluna) { return q.FieldByName(QLatin1String(coluna)).AsDateTime(); };
    ponto.Entrada1 = hora("ENTRADA1");
    ponto.Saida1 = hora("SAIDA1");
    ponto.Entrada2 = hora("ENTRADA2");
    ponto.Saida2 = hora("SAIDA2");
    ponto.Extra1 = hora("EXTRA1");
    ponto.Extra2 = hora("EXTRA2");
    ponto.TotalDia = hora("TOTAL_DIA");
    ponto.Credito = hora("CREDITO");
    ponto.Debito = hora("DEBITO");
    ponto.Atrasado = q.FieldByName(QStringLiteral("ATRASADO")).AsBoolean();
    ponto.Adiantado = q.FieldByName(QStringLiteral("ADIANTADO")).AsBoolean();
    // A row written elsewhere without a weekday (NULL, 0) is judged by the weekday of its date.
    const int dia = q.FieldByName(QStringLiteral("DIA_SEMANA")).AsInteger();
    ponto.DiaSemana = static_cast<quint8>(dia >= 1 && dia <= 7 ? dia : DayOfWeek(ponto.Data));
}

void Executa(const QString& sql) {
    TXQuery q;
    q.SQL.append(AjustaSQL(sql));
    q.ExecSQL();
}

// Looks for the day's row and inserts or updates it. Answers whether a statement was
// sent; a failed analysis leaves its text in falhaAnalise.
bool GravaDia(TPonto& ponto, QString& falhaAnalise) {
    bool primeiro = false;
    {
        TXQuery leitura;
        leitura.SQL.append(AjustaSQL(SQLLePonto(ponto)));
        leitura.Open();
        primeiro = leitura.IsEmpty();
        if (primeiro)
            ponto.DiaSemana = static_cast<quint8>(DayOfWeek(ponto.Data));
        else
            LeDia(leitura, ponto);
    }
    ponto.Turno = TurnoDoUsuario(ponto.CodUsuario);
    const QString coluna = AplicaPonto(ponto, falhaAnalise);
    // A first punch is inserted whatever the analysis gave: the store refuses an empty column.
    if (primeiro)
        Executa(SQLInserePonto(ponto, coluna));
    else if (!coluna.isEmpty())
        Executa(SQLAtualizaPonto(ponto, coluna));
    else
        return false;
    return true;
}

}  // namespace

QString SQLLePonto(const TPonto& ponto) { return QStringLiteral("SELECT * FROM PONTOS") + OndeDia(ponto); }

QString SQLInserePonto(const TPonto& ponto, const QString& coluna) {
    const QStringList valores = {SQLInteiro(ponto.CodUsuario), SQLInteiro(ponto.Turno),     SQLData(ponto.Data),
                                 SQLInteiro(DayOfWeek(ponto.Data)), SQLHora(ponto.Hora),     SQLHora(ponto.TotalDia),
                                 SQLHora(ponto.Credito),           SQLHora(ponto.Debito),   SQLLogico(ponto.Atrasado),
                                 SQLLogico(ponto.Adiantado)};
    return QStringLiteral("INSERT INTO PONTOS (COD_USUARIO,TURNO,DATA,DIA_SEMANA,") + coluna +
           QStringLiteral(",TOTAL_DIA,CREDITO,DEBITO,ATRASADO,ADIANTADO)") + QStringLiteral(" VALUES (") +
           valores.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString SQLAtualizaPonto(const TPonto& ponto, const QString& coluna) {
    return QStringLiteral("UPDATE PONTOS SET ") + coluna + QStringLiteral(" = ") + SQLHora(ponto.Hora) +
           QStringLiteral(",TOTAL_DIA = ") + SQLHora(ponto.TotalDia) + QStringLiteral(",CREDITO = ") +
           SQLHora(ponto.Credito) + QStringLiteral(",DEBITO = ") + SQLHora(ponto.Debito) +
           QStringLiteral(",ATRASADO = ") + SQLLogico(ponto.Atrasado) + QStringLiteral(",ADIANTADO = ") +
           SQLLogico(ponto.Adiantado) + OndeDia(ponto);
}

// The look-then-write runs as one serialised transaction, so two stations punching the
// same employee on the same day give one row holding both punches. The boxes come
// after the transaction, so that no station waits on a box left open.
bool SalvaPonto(TPonto& ponto) {
    QString falhaAnalise, falhaGravacao;
    bool gravou = false;
    try {
        bool enviou = false;
        const TPonto pedido = ponto;
        int execucoes = 0;
        DataBaseVESK().TransacaoSerializada(ChaveDoDia(ponto), [&] {
            ponto = pedido;  // a transaction run again on a new connection starts from the punch asked for
            falhaAnalise.clear();
            GaranteDiario();  // also in a file put in the place of the one that went
            enviou = GravaDia(ponto, falhaAnalise);
            // the legal record, in the same transaction
            if (enviou) RegistraMarcacaoNoDiario(ponto, ++execucoes > 1);
        });
        gravou = enviou;
    } catch (const std::exception& e) {
        falhaGravacao = TextoDeFalha(QStringLiteral("Erro ao salvar ponto."), e);
    }
    for (const QString& falha : {falhaAnalise, falhaGravacao})
        if (!falha.isEmpty()) Msg().Erro(falha);
    return gravou;
}
