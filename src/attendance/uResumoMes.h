#pragma once

// The short summary shown after a punch: today's punches and the totals of the
// current month period.

#include <QDate>
#include <QString>

struct Escala;
class TDatabase;
class TRelPontosPar;
class TUsuario;

QString NomeDiaSemana(const QDate& data);  // "Domingo" .. "Sábado"

// First day of the summary period as day/month/year text, from the option IniciaMes
// (copied as written, "01" stays "01"). A period whose month lacks that day (31 in April,
// 30 in February) begins on the first day of the next month, so with 31 the periods run
// 31/3-30/4, 1/5-30/5, 31/5-... Raises Erro for a non-numeric text.
QString InicioPeriodoResumo(const QDate& hoje, const QString& iniciaMes);

// What the summary reads, and the report filter it rewrites.
struct FonteResumo {
    TDatabase& banco;
    const Escala& escala;
    TRelPontosPar& filtro;
    const TUsuario* usuarioAtual;  // the period's totals are this user's
    QString iniciaMes;             // the option IniciaMes
};

// Today's punches of codUsuario and the current period's totals. A failure raises
// "Erro ao montar resumo.\r\nErro: ...".
QString ResumoMes(const FonteResumo& fonte, int codUsuario);
