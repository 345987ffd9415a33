#pragma once

// The timesheet (espelho de ponto) of an employee's period as a PDF on A4: the employer
// and the worker, the issue date and the period, the contractual schedule, each day's
// marks as made and as treated (included "(I)", pre-marked "(P)", disregarded "(D)" and
// struck, each with its reason), the worked time with the reduced night hour, the checks
// of the day and the totals, and the lines for the worker's and the employer's
// signatures. Needs a QGuiApplication (the system's fonts).

#include "attendance/ApuracaoDoMes.h"
#include "reports/GravacaoAParte.h"

QByteArray PdfEspelho(const MesApurado& mes, const EmpregadoDoMes& empregado, const QDateTime& emissao);

// The file of one employee's timesheet in a folder: "Espelho_<código>_<início>_<fim>.pdf".
QString NomeArquivoEspelho(const MesApurado& mes, const EmpregadoDoMes& empregado);

// One PDF per employee of mes into pasta (made 0700 when missing), each 0600, all moved in
// at the end (GravacaoAParte): stopped by avanco or failed, none is. Answers the files
// written, none when stopped. Raises Erro when a file cannot be written.
QStringList GravaEspelhosPdf(const MesApurado& mes, const QString& pasta, const QDateTime& emissao,
                             const AvancoPorEmpregado& avanco = {});
