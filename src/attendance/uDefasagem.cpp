#include "attendance/uDefasagem.h"

#include "settings/Falhas.h"
#include "attendance/Milissegundos.h"
#include "attendance/uPontos.h"
#include "settings/uUtil.h"

#include <array>

namespace {

// The six punch slots, in the order of Marcacao.
struct Slot {
    QString coluna;
    TDateTime TPonto::*campo;
    bool temHorario;  // HORA1..HORA4 pair with the first four slots
    bool fechaPar;    // an exit: the day total, credit and debit follow it
};

const std::array<Slot, 6> Slots = {{
    {QStringLiteral("ENTRADA1"), &TPonto::Entrada1, true, false},
    {QStringLiteral("SAIDA1"), &TPonto::Saida1, true, true},
    {QStringLiteral("ENTRADA2"), &TPonto::Entrada2, true, false},
    {QStringLiteral("SAIDA2"), &TPonto::Saida2, true, true},
    {QStringLiteral("EXTRA1"), &TPonto::Extra1, false, false},
    {QStringLiteral("EXTRA2"), &TPonto::Extra2, false, true},
}};

const TPontoConf& TurnoDoPonto(const TPonto& ponto) {
    const TPontoConf* turno = TurnoExistente(ponto.Turno);
    if (!turno) throw Erro(QStringLiteral("Não há horário carregado para o turno %1.").arg(ponto.Turno));
    return *turno;
}

int IndiceDoDia(const TPonto& ponto) {
    if (ponto.DiaSemana < 1 || ponto.DiaSemana > 7)
        throw Erro(QStringLiteral("Dia da semana inválido: %1.").arg(ponto.DiaSemana));
    return ponto.DiaSemana - 1;
}

// A pair counts only when both its entry and its exit were punched.
TDateTime Par(TDateTime entrada, TDateTime saida) {
    return entrada != 0 && saida != 0 ? DiferencaHoras(saida, entrada) : 0;
}

}  // namespace

QString AplicaPonto(TPonto& ponto, QString& falha) {
    if (ponto.Marcacao >= Slots.size()) return {};
    const Slot& slot = Slots[ponto.Marcacao];
    try {
        ponto.*slot.campo = ponto.Hora;
        if (slot.temHorario) VerificaHorario(ponto.Marcacao, ponto.Marcacao, ponto);
        if (slot.fechaPar) {
            CalculaTotalDia(ponto, slot.coluna);
            CalculaCreditoDebito(ponto);
        }
        return slot.coluna;
    } catch (const std::exception& e) {
        falha = TextoDeFalha(QStringLiteral("Erro ao analizar defazegem do ponto."), e);
        return {};
    }
}

QString AnalisaDefasagem(TPonto& ponto) {
    QString falha;
    const QString coluna = AplicaPonto(ponto, falha);
    if (!falha.isEmpty()) Msg().Erro(falha);
    return coluna;
}

void VerificaHorario(int k, int s, TPonto& ponto) {
    if (k < 0 || k > 3 || s < 0 || s >= static_cast<int>(Slots.size()))
        throw Erro(QStringLiteral("Marcação sem horário previsto: %1.").arg(k));
    const TPontoConf& turno = TurnoDoPonto(ponto);
    const qint64 previsto = Milissegundos(turno.Horarios[k * 7 + IndiceDoDia(ponto)]);
    const qint64 batido = Milissegundos(ponto.*Slots[s].campo);
    if (previsto - Milissegundos(turno.ToleraAbaixo) > batido) ponto.Adiantado = true;
    if (previsto + Milissegundos(turno.ToleraAcima) < batido) ponto.Atrasado = true;
}

void CalculaTotalDia(TPonto& ponto, const QString& coluna) {
    const TDateTime par1 = Par(ponto.Entrada1, ponto.Saida1);
    const TDateTime par2 = Par(ponto.Entrada2, ponto.Saida2);
    const TDateTime par3 = Par(ponto.Extra1, ponto.Extra2);
    if (coluna == QLatin1String("SAIDA1"))
        ponto.TotalDia = par1;
    else if (coluna == QLatin1String("SAIDA2"))
        ponto.TotalDia = par1 + par2;
    else if (coluna == QLatin1String("EXTRA2"))
        ponto.TotalDia = par1 + par2 + par3;
    else
        throw Erro(QStringLiteral("Coluna de saída inválida: %1.").arg(coluna));
}

// The margin decides only whether there is a credit or debit; past it the whole
// difference from the scheduled total counts.
void CalculaCreditoDebito(TPonto& ponto) {
    const TPontoConf& turno = TurnoDoPonto(ponto);
    const qint64 previsto = Milissegundos(turno.Totais[IndiceDoDia(ponto)]);
    const qint64 margem = 2 * (Milissegundos(turno.ToleraAcima) + Milissegundos(turno.ToleraAbaixo));
    const qint64 total = Milissegundos(ponto.TotalDia);
    ponto.Credito = total > previsto + margem ? DeMilissegundos(total - previsto) : 0;
    ponto.Debito = total < previsto - margem ? DeMilissegundos(previsto - total) : 0;
}
