#pragma once

// The timesheet for payroll programs: UTF-8 with a byte-order mark, ";" between the
// cells, a header line, then for each employee one line per day of the period (code, CPF,
// date, the marks with their source, the worked, night, extra and missing minutes, the
// suppressed break, the shortfall of the rest between journeys, the absence) and one
// line of totals. No cell runs as a formula.

#include "attendance/ApuracaoDoMes.h"

class QIODevice;

void EscreveEspelhoCsv(const MesApurado& mes, QIODevice& saida);
// The same into arquivo (0600), replaced whole or not at all; raises Erro on failure.
void GravaEspelhoCsv(const MesApurado& mes, const QString& arquivo);
// The file's name when a folder is chosen: "Espelho_<início>_<fim>.csv", or of one
// employee "Espelho_<código>_<início>_<fim>.csv".
QString NomeArquivoEspelhoCsv(const MesApurado& mes, std::optional<int> codigo);
