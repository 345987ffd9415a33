#include "attendance/uPontos.h"

#include "record/AncorasDiario.h"
#include "record/DiarioPonto.h"
#include "data/EsquemaEstacao.h"
#include "settings/Falhas.h"
#include "attendance/uDefasagem.h"
#include "data/RepositorioPontos.h"
#include "data/RepositorioUsuarios.h"
#include "store/Banco.h"
#include "store/Conexao.h"
#include "store/NaturezaDaFalha.h"
#include "attendance/uUsuario.h"

namespace {

// One key per employee and day: two stations punching the same day of the same
// employee take turns, every other punch goes on at once. The day counts from 30
// December 1899, as every station of the shared database counts it.
qint64 ChaveDoDia(const TPonto& ponto) {
    static const qint64 origem = QDate(1899, 12, 30).toJulianDay();
    const qint64 dia = ponto.Data.toJulianDay() - origem;
    return (dia << 32) | static_cast<quint32>(ponto.CodUsuario);
}

int TurnoDoUsuario(const TListaUsuarios* usuarios, int codUsuario) {
    const TUsuario* usuario = usuarios ? usuarios->LocalizaCodigo(codUsuario) : nullptr;
    return usuario ? usuario->Turno.value_or(0) : 0;
}

// The day's row as stored, into the punch. A row written elsewhere without a weekday
// (NULL, 0) is judged by the weekday of its date.
void LeDia(const DiaPonto& dia, TPonto& ponto) {
    ponto.Entrada1 = dia.Marcacoes[0].value_or(0);
    ponto.Saida1 = dia.Marcacoes[1].value_or(0);
    ponto.Entrada2 = dia.Marcacoes[2].value_or(0);
    ponto.Saida2 = dia.Marcacoes[3].value_or(0);
    ponto.Extra1 = dia.Marcacoes[4].value_or(0);
    ponto.Extra2 = dia.Marcacoes[5].value_or(0);
    ponto.TotalDia = dia.TotalDia.value_or(0);
    ponto.Credito = dia.Credito.value_or(0);
    ponto.Debito = dia.Debito.value_or(0);
    ponto.Atrasado = dia.Atrasado.value_or(false);
    ponto.Adiantado = dia.Adiantado.value_or(false);
    const int semana = dia.DiaSemana.value_or(0);
    ponto.DiaSemana = static_cast<quint8>(semana >= 1 && semana <= 7 ? semana : DayOfWeek(ponto.Data));
}

// What the punch writes into the day's row: its slot, the totals and the flags, and for a
// new row the shift and the weekday of its date.
DiaPonto Escrita(const TPonto& ponto) {
    DiaPonto dia;
    dia.CodUsuario = ponto.CodUsuario;
    dia.Data = ponto.Data;
    dia.DiaSemana = DayOfWeek(ponto.Data);
    dia.Turno = ponto.Turno;
    dia.Marcacoes[ponto.Marcacao] = ponto.Hora;
    dia.TotalDia = ponto.TotalDia;
    dia.Credito = ponto.Credito;
    dia.Debito = ponto.Debito;
    dia.Atrasado = ponto.Atrasado;
    dia.Adiantado = ponto.Adiantado;
    return dia;
}

// Looks for the day's row and inserts or updates it. Answers whether a statement was
// sent; a failed analysis leaves its text in falhaAnalise.
bool GravaDia(const RepositorioPontos& pontos, const Escala& escala, const TListaUsuarios* usuarios, TPonto& ponto,
              QString& falhaAnalise) {
    const std::optional<DiaPonto> dia = pontos.LeDia(ponto.CodUsuario, ponto.Data);
    if (dia)
        LeDia(*dia, ponto);
    else
        ponto.DiaSemana = DayOfWeek(ponto.Data);
    ponto.Turno = TurnoDoUsuario(usuarios, ponto.CodUsuario);
    const QString coluna = AplicaPonto(escala, ponto, falhaAnalise);
    if (coluna.isEmpty()) {
        // A later punch that could not be judged leaves the day's row as it was; a first
        // one has no row to leave, and is refused as a failure of its own.
        if (dia) return false;
        throw Erro(QStringLiteral("A marcação não pôde ser analisada; o dia não foi gravado."));
    }
    const auto marcacao = static_cast<MarcacaoDoDia>(ponto.Marcacao);
    if (dia)
        pontos.AtualizaMarcacao(Escrita(ponto), marcacao);
    else
        pontos.InsereDia(Escrita(ponto), marcacao);
    return true;
}

// The look-then-write runs as one serialised transaction, so two stations punching the
// same employee on the same day give one row holding both punches. The failures are
// answered after the transaction, so that no station waits on a box left open.
PontoSalvo Salva(TDatabase& banco, const Escala& escala, const TListaUsuarios* usuarios, TPonto& ponto,
                 const QString& ancora, bool daFila) {
    PontoSalvo salvo;
    QString falhaAnalise;
    try {
        std::optional<RegistroDiario> registro;
        const TPonto pedido = ponto;
        int execucoes = 0;
        Conexao& conexao = banco.conexao();
        const RepositorioPontos pontos(conexao);
        conexao.Transacao(TipoTransacao::Serializada, ChaveDoDia(ponto), [&] {
            ponto = pedido;  // a transaction run again on a new connection starts from the punch asked for
            falhaAnalise.clear();
            registro.reset();
            if (daFila && !RepositorioUsuarios(conexao).Existe(ponto.CodUsuario))
                throw Erro(QStringLiteral("O usuário de código %1 não está mais cadastrado.").arg(ponto.CodUsuario));
            GaranteEsquemaEstacao(conexao);  // also in a file put in the place of the one that went
            // the legal record, in the same transaction
            if (GravaDia(pontos, escala, usuarios, ponto, falhaAnalise))
                registro = RegistraMarcacao(conexao, ponto.CodUsuario,
                                            QDateTime(ponto.Data, QTime(0, 0).addMSecs(static_cast<int>(ponto.Hora))),
                                            ponto.Marcacao, ++execucoes > 1 || daFila, daFila);
        });
        salvo.gravado = registro.has_value();
        if (!falhaAnalise.isEmpty()) salvo.falhas.append(falhaAnalise);
        if (registro && !ancora.isEmpty())
            GuardaFalhaComo(salvo.falhas, QStringLiteral("O ponto foi salvo, mas não a sua âncora fora da base de dados."),
                            [&] { GravaAncora(ancora, *registro); });
    } catch (const std::exception& e) {
        if (!falhaAnalise.isEmpty()) salvo.falhas.append(falhaAnalise);
        salvo.falhas.append(TextoDeFalha(QStringLiteral("Erro ao salvar ponto."), e));
        salvo.natureza = NaturezaDe(e);
    }
    return salvo;
}

}  // namespace

TPonto PontoEm(int codUsuario, int marcacao, const QDateTime& momento) {
    TPonto ponto;
    ponto.CodUsuario = codUsuario;
    ponto.Marcacao = static_cast<quint8>(marcacao);
    ponto.Data = momento.date();
    ponto.Hora = momento.time().msecsSinceStartOfDay();
    ponto.DiaSemana = static_cast<quint8>(DayOfWeek(ponto.Data));
    return ponto;
}

PontoSalvo SalvaPonto(TDatabase& banco, const Escala& escala, const TListaUsuarios* usuarios, TPonto& ponto,
                      const QString& ancora) {
    return Salva(banco, escala, usuarios, ponto, ancora, false);
}

PontoSalvo SalvaPontoDaFila(TDatabase& banco, const Escala& escala, const TListaUsuarios* usuarios, TPonto& ponto,
                            const QString& ancora) {
    return Salva(banco, escala, usuarios, ponto, ancora, true);
}
