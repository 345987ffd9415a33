#pragma once

// Column layouts of the four tables of the server system, current and older.

#include "LayoutVesk.h"

#include <QList>
#include <QString>
#include <QStringList>

struct ColunaVesk {
    QString nome;
    QString tipo;  // as written in CREATE TABLE
};

// Weekday word of the PONTOCONF columns for w = 0 (DOMINGO) .. 6 (SABADO).
QString DiaColuna(int w);
// The weekdays in PONTOCONF column order: Monday first, Sunday last.
constexpr int DiasNaOrdemDasColunas[7] = {1, 2, 3, 4, 5, 6, 0};

QList<ColunaVesk> ColunasPontos(const LayoutVesk& layout);
QList<ColunaVesk> ColunasPontoconf(const LayoutVesk& layout);
QList<ColunaVesk> ColunasUsuarios(const LayoutVesk& layout);
QList<ColunaVesk> ColunasFeriados();

// The four CREATE TABLE statements and the two indexes on PONTOS, in order.
QStringList ComandosCriacao(const LayoutVesk& layout);

const QStringList& TabelasVesk();  // PONTOS, PONTOCONF, USUARIOS, FERIADOS
