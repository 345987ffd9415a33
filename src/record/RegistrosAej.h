#pragma once

// The AEJ (Arquivo Eletrônico de Jornada) the treatment program writes for a period: one
// record a line, fields separated by "|", ISO-8859-1, CR LF; records 01 header, 02 REPs,
// 03 employments, 04 contractual schedules, 05 treated marks, 07 absences and hour bank,
// 08 the program, 99 the counts, then the signature line. Date-times are written to the
// minute: "2026-12-01T08:00:00-0300".

#include "record/DadosAej.h"

#include <QByteArray>
#include <QStringList>

class QIODevice;

namespace Aej {

// What keeps the data from being written, one Portuguese text a fault: a text holding "|"
// or a line break, a character outside ISO-8859-1, an included or disregarded mark
// without its reason, an unknown version, letters in a CNPJ of version 001. Empty when
// the file can be written.
QStringList Erros(const DadosAej& dados);

// The lines of each record, without line end (no checks).
QByteArray Cabecalho(const CabecalhoAej& c);
QByteArray Rep(const RepAej& r);
QByteArray Vinculo(const VinculoAej& v);
QByteArray Horario(const HorarioAej& h);
QByteArray Marcacao(const MarcacaoAej& m);
QByteArray Ausencia(const AusenciaAej& a);
QByteArray Programa(const ProgramaAej& p);
QByteArray Trailer(const DadosAej& dados);

// The whole file. Raises Erro with the texts of Erros when there are any.
QByteArray Texto(const DadosAej& dados);
// Texto written to dispositivo (open for writing); raises Erro when it cannot be written.
void Escreve(QIODevice& dispositivo, const DadosAej& dados);

}  // namespace Aej
