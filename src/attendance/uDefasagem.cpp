#include "attendance/uDefasagem.h"

#include "settings/Falhas.h"
#include "attendance/uPontos.h"
#include "settings/uUtil.h"

#include <array>

namespace {

// The six punch slots, in the order of Marcacao.
struct Slot {
    MarcacaoDoDia marcacao;
    qint64 TPonto::*campo;
    bool temHorario;  // HORA1..HORA4 pair with the first four slots
    bool fechaPar;    // an exit: the day total, credit and debit follow it
};

constexpr std::array<Slot, 6> Slots = {{
    {MarcacaoDoDia::Entrada1, &TPonto::Entrada1, true, false},
    {MarcacaoDoDia::Saida1, &TPonto::Saida1, true, true},
    {MarcacaoDoDia::Entrada2, &TPonto::Entrada2, true, false},
    {MarcacaoDoDia::Saida2, &TPonto::Saida2, true, true},
    {MarcacaoDoDia::Extra1, &TPonto::Extra1, false, false},
    {MarcacaoDoDia::Extra2, &TPonto::Extra2, false, true},
}};

const TPontoConf& TurnoDoPonto(const Escala& escala, const TPonto& ponto) {
    const TPontoConf* turno = TurnoExistente(escala, ponto.Turno);
    if (!turno) throw Erro(QStringLiteral("Não há horário carregado para o turno %1.").arg(ponto.Turno));
    return *turno;
}

int IndiceDoDia(const TPonto& ponto) {
    if (ponto.DiaSemana < 1 || ponto.DiaSemana > 7)
        throw Erro(QStringLiteral("Dia da semana inválido: %1.").arg(ponto.DiaSemana));
    return ponto.DiaSemana - 1;
}

// A pair counts only when both its entry and its exit were punched.
qint64 Par(qint64 entrada, qint64 saida) { return entrada != 0 && saida != 0 ? DiferencaHoras(saida, entrada) : 0; }

}  // namespace

QString AplicaPonto(const Escala& escala, TPonto& ponto, QString& falha) {
    if (ponto.Marcacao >= Slots.size()) return {};
    const Slot& slot = Slots[ponto.Marcacao];
    const QString coluna = ColunaDaMarcacao(slot.marcacao);
    try {
        ponto.*slot.campo = ponto.Hora;
        if (slot.temHorario) VerificaHorario(escala, ponto.Marcacao, ponto.Marcacao, ponto);
        if (slot.fechaPar) {
            CalculaTotalDia(ponto, coluna);
            CalculaCreditoDebito(escala, ponto);
        }
        return coluna;
    } catch (const std::exception& e) {
        falha = TextoDeFalha(QStringLiteral("Erro ao analizar defazegem do ponto."), e);
        return {};
    }
}

QString AnalisaDefasagem(const Escala& escala, TPonto& ponto) {
    QString falha;
    const QString coluna = AplicaPonto(escala, ponto, falha);
    if (!falha.isEmpty()) throw Erro(falha);
    return coluna;
}

void VerificaHorario(const Escala& escala, int k, int s, TPonto& ponto) {
    if (k < 0 || k > 3 || s < 0 || s >= static_cast<int>(Slots.size()))
        throw Erro(QStringLiteral("Marcação sem horário previsto: %1.").arg(k));
    const TPontoConf& turno = TurnoDoPonto(escala, ponto);
    const qint64 previsto = turno.Horario(k, IndiceDoDia(ponto));
    const qint64 batido = ponto.*Slots[s].campo;
    if (previsto - turno.Abaixo() > batido) ponto.Adiantado = true;
    if (previsto + turno.Acima() < batido) ponto.Atrasado = true;
}

void CalculaTotalDia(TPonto& ponto, const QString& coluna) {
    const qint64 par1 = Par(ponto.Entrada1, ponto.Saida1);
    const qint64 par2 = Par(ponto.Entrada2, ponto.Saida2);
    const qint64 par3 = Par(ponto.Extra1, ponto.Extra2);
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
void CalculaCreditoDebito(const Escala& escala, TPonto& ponto) {
    const TPontoConf& turno = TurnoDoPonto(escala, ponto);
    const qint64 previsto = turno.Total(IndiceDoDia(ponto));
    const qint64 margem = 2 * (turno.Acima() + turno.Abaixo());
    const qint64 total = ponto.TotalDia;
    ponto.Credito = total > previsto + margem ? total - previsto : 0;
    ponto.Debito = total < previsto - margem ? previsto - total : 0;
}
