#pragma once

// The texts of a treated day that the timesheet's PDF and CSV write alike.

#include "attendance/ApuracaoDoMes.h"
#include "attendance/ApuracaoJornada.h"

// "08:05"; "-00:30" below zero; past 24 h the hours go on ("31:15").
QString TextoMinutos(int minutos);
// The time of a mark ("07:56"), "(+1)" after it when made on a later day than dia, and
// its letter: "(I)" included, "(P)" pre-marked, "(D)" disregarded (none for an original
// mark considered).
QString TextoMarcacao(const MarcacaoTratada& marcacao, const QDate& dia);
// The same with the source's letter always ("07:55 O", "07:56 O D" when disregarded), as
// a payroll program reads it.
QString TextoMarcacaoComFonte(const MarcacaoTratada& marcacao, const QDate& dia);
// Every mark of the day's journeys, in time order.
QList<MarcacaoTratada> MarcacoesDoDia(const DiaApurado& dia);
// "Descanso semanal", "Falta injustificada", ... ; the hour bank with its minutes.
QString TextoAusencia(const AusenciaTratada& ausencia);
QString TextoAusencias(const QList<AusenciaTratada>& ausencias);
// The night period's clock minutes, its extension included.
int NoturnoRelogio(const TempoNoturno& noturno);
// The work of the day with the night minutes counted by the reduced hour.
int TrabalhadoComHoraReduzida(const DiaApurado& dia);
// The month's period in the name of its files: "20260301_20260331".
QString PeriodoNoNome(const MesApurado& mes);
