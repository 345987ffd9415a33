#pragma once

// Attendance rules: shift schedules and holidays, the punch record and its daily balance,
// the report filter and the period totals. The station options live beside them.

#include "attendance/PontoOpcoes.h"
#include "settings/uFormatos.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

// One shift schedule. Weekday index w: 0 = Sunday .. 6 = Saturday.
class TPontoConf {
public:
    std::array<TDateTime, 4 * 7> Horarios{};  // scheduled punch k on weekday w at k*7 + w
    std::array<TDateTime, 7> Totais{};
    std::array<bool, 7> DiasUteis{};
    bool Feriados = false;
    TDateTime ToleraAcima = 0;
    TDateTime ToleraAbaixo = 0;
    int Turno = 0;
};

// Indexed by shift number; entry 0 is the built-in default shift; an empty entry is null.
extern std::vector<std::unique_ptr<TPontoConf>> Turnos;
extern QStringList ListaFeriados;  // short date texts, one per FERIADOS row

void CarregaTurnos();    // raises "Erro ao calcular total horas dos pontos\r\nErro: ..."
void CarregaFeriados();  // reports its own failure
bool EhFeriado(TDateTime data);
// The schedule at that number, or null when Turnos holds none there.
const TPontoConf* TurnoExistente(int turno);

// One punch together with the day's row it lands in.
class TPonto {
public:
    int CodUsuario = 0;
    quint8 Marcacao = 0;  // 0..5: Entrada1, Saida1, Entrada2, Saida2, Extra1, Extra2
    TDateTime Hora = 0;
    TDateTime Data = 0;
    quint8 DiaSemana = 0;  // 1 = Sunday
    bool Atrasado = false;
    bool Adiantado = false;
    int Turno = 0;
    TDateTime Entrada1 = 0;
    TDateTime Saida1 = 0;
    TDateTime Entrada2 = 0;
    TDateTime Saida2 = 0;
    TDateTime Extra1 = 0;
    TDateTime Extra2 = 0;
    TDateTime TotalDia = 0;
    TDateTime Credito = 0;
    TDateTime Debito = 0;
};

// Records the punch; shows its own error box and answers whether the punch was stored.
bool SalvaPonto(TPonto& ponto);
QString AnalisaDefasagem(TPonto& ponto);
void VerificaHorario(int k, int s, TPonto& ponto);
void CalculaTotalDia(TPonto& ponto, const QString& coluna);
void CalculaCreditoDebito(TPonto& ponto);

// The filter of the punch queries, shared by the report and the summary.
class TRelPontosPar {
public:
    bool Dia = false;
    bool Semana = false;
    bool Mes = false;
    bool Periodo = false;
    QString DataDe;   // at most 20 characters
    QString DataAte;  // at most 20 characters
    bool Atrasado = false;
    bool Adiantado = false;
    int CodUsuario = 0;  // -1: all users
};

extern TRelPontosPar RelPontosPar;

QString MontaSQLPontos();
// Leaves the outputs untouched when no row matches; raises the totals error otherwise.
void CalculaTotaisPeriodo(QString& total, QString& debito, QString& credito);
QString NomeDiaSemana(TDateTime data);
QString ResumoMes(int codUsuario);
