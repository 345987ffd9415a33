#pragma once

// Attendance rules: shift schedules and holidays, the punch record and its daily balance,
// the report filter and the period totals. The station options live beside them.

#include "attendance/PontoOpcoes.h"
#include "attendance/uResumoMes.h"
#include "attendance/uTotaisPeriodo.h"
#include "attendance/uTurnos.h"
#include "data/DiaPonto.h"
#include "settings/NaturezaFalha.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class TDatabase;
class TListaUsuarios;

// One punch together with the day's row it lands in. Times of day and durations in
// milliseconds from midnight; an empty column of the row reads as 0 or false.
class TPonto {
public:
    int CodUsuario = 0;
    quint8 Marcacao = 0;  // 0..5: Entrada1, Saida1, Entrada2, Saida2, Extra1, Extra2
    qint64 Hora = 0;      // of the punch
    QDate Data;
    quint8 DiaSemana = 0;  // 1 = Sunday
    bool Atrasado = false;
    bool Adiantado = false;
    int Turno = 0;
    qint64 Entrada1 = 0;
    qint64 Saida1 = 0;
    qint64 Entrada2 = 0;
    qint64 Saida2 = 0;
    qint64 Extra1 = 0;
    qint64 Extra2 = 0;
    qint64 TotalDia = 0;
    qint64 Credito = 0;
    qint64 Debito = 0;
};

// The punch of that employee in that slot at that moment, before its day's row is read.
TPonto PontoEm(int codUsuario, int marcacao, const QDateTime& momento);

// What became of a punch: whether it was stored, and the texts of its failures for the
// window to show, in order: the judgement's ("Erro ao analizar defazegem do ponto...."),
// then the recording's ("Erro ao salvar ponto.\r\nErro: ...") or, for a punch stored, its
// anchor's.
struct PontoSalvo {
    bool gravado = false;
    QStringList falhas;
    NaturezaFalha natureza = NaturezaFalha::Recusa;  // of a punch not stored
};

// Records the punch in the database, judged by the shift that usuarios gives its employee
// (none: shift 0) in escala. Once committed, its journal row is anchored in the file
// ancora (ArquivoDeAncoras; empty: not anchored); a failure there leaves the punch stored.
PontoSalvo SalvaPonto(TDatabase& banco, const Escala& escala, const TListaUsuarios* usuarios, TPonto& ponto,
                      const QString& ancora = {});
// As SalvaPonto, for a punch that waited in the station's queue while the database could
// not be reached: journalled off-line, refused when its employee is no longer in USUARIOS,
// and found already journalled when an earlier send was committed but its answer was lost.
PontoSalvo SalvaPontoDaFila(TDatabase& banco, const Escala& escala, const TListaUsuarios* usuarios, TPonto& ponto,
                            const QString& ancora = {});
// Puts the punch in its slot and judges it; the slot's column, or empty for a slot
// outside 0..5. A failure raises "Erro ao analizar defazegem do ponto.\r\nErro: ...".
QString AnalisaDefasagem(const Escala& escala, TPonto& ponto);
// The rules below raise Erro when the punch's shift has no schedule.
void VerificaHorario(const Escala& escala, int k, int s, TPonto& ponto);
void CalculaTotalDia(TPonto& ponto, const QString& coluna);
void CalculaCreditoDebito(const Escala& escala, TPonto& ponto);
