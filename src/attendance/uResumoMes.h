#pragma once

// The short summary shown after a punch: today's punches and the totals of the
// current month period.

#include <QDate>
#include <QString>

QString NomeDiaSemana(const QDate& data);  // "Domingo" .. "Sábado"

// First day of the summary period as day/month/year text, from the option IniciaMes
// (copied as written, "01" stays "01"). A period whose month lacks that day (31 in April,
// 30 in February) begins on the first day of the next month, so with 31 the periods run
// 31/3-30/4, 1/5-30/5, 31/5-... Raises Erro for a non-numeric text.
QString InicioPeriodoResumo(const QDate& hoje, const QString& iniciaMes);

// Rewrites RelPontosPar. A failure is shown ("Erro ao montar resumo.\r\nErro: ...")
// and gives an empty text.
QString ResumoMes(int codUsuario);
