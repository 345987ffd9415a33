#pragma once

// The timesheet (espelho de ponto) of an employee's period as a PDF on A4: the employer
// and the worker, the issue date and the period, the contractual schedule, each day's
// marks as made and as treated (included "(I)", pre-marked "(P)", disregarded "(D)" and
// struck, each with its reason), the worked time with the reduced night hour, the checks
// of the day and the totals, and the lines for the worker's and the employer's
// signatures. Needs a QGuiApplication (the system's fonts).

#include "attendance/ApuracaoDoMes.h"

#include <functional>

QByteArray PdfEspelho(const MesApurado& mes, const EmpregadoDoMes& empregado, const QDateTime& emissao);

// The file of one employee's timesheet in a folder: "Espelho_<código>_<início>_<fim>.pdf".
QString NomeArquivoEspelho(const MesApurado& mes, const EmpregadoDoMes& empregado);

// Answers whether to go on after feitos of total files; false cancels.
using ProgressoEspelhos = std::function<bool(int feitos, int total)>;

// One PDF per employee of mes into pasta (made 0700 when missing), each 0600 and written
// whole or not at all. Answers the files written; on cancel, those written before it.
// Raises Erro when a file cannot be written.
QStringList GravaEspelhosPdf(const MesApurado& mes, const QString& pasta, const QDateTime& emissao,
                             const ProgressoEspelhos& progresso = {});
