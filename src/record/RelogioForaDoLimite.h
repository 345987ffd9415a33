#pragma once

// The journal's clock record (DIARIO_RELOGIO): each time a station found its clock beyond
// the legal limit from the server's. The punches keep the station's time; this record
// says which of them were made while that time could not be trusted.

#include <QDateTime>
#include <QList>
#include <QString>

class Conexao;

struct RelogioForaDoLimite {
    QString momento;          // the station's time, as the journal writes it
    qint64 diferencaMs = 0;   // the station's clock minus the server's
    QString estacao;
};

void AnotaRelogioForaDoLimite(Conexao& conexao, const QDateTime& momento, qint64 diferencaMs, const QString& estacao);
QList<RelogioForaDoLimite> RelogiosForaDoLimite(Conexao& conexao);

// "Relógio da estação CAIXA 45 s adiantado em relação ao servidor em 2026-12-18T08:00:00-0300"
QString DescreveRelogioForaDoLimite(const RelogioForaDoLimite& relogio);
