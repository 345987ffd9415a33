#pragma once

// Databases in the older layouts that the start-up upgrades, filled with shifts, users,
// punches and holidays, and a model of what each upgrade step must make of them.

#include "BaseTeste.h"
#include "data/TabelasVesk.h"

#include <QList>
#include <QMap>
#include <QString>

// One row: column name -> value read as text, "NULL" for a NULL.
using Linha = QMap<QString, QString>;
using Linhas = QList<Linha>;

struct Retrato {
    Linhas pontoconf;  // by TURNO when the table has it, else in the table's own order
    Linhas pontos;     // by user and date
    Linhas usuarios;   // by code
    bool operator==(const Retrato&) const = default;
};

// The tables of the layout on banco, with three shifts (the first one with the
// weekend off, one working on Saturday with NULL tolerances, one with every time NULL
// and, where the layout has flags, NULL flags at the start, middle and end of the row),
// users of TIPO 0 to 4, punch rows (one with a single punch) and two holidays.
void PreencheBaseAntiga(TDatabase& banco, const LayoutVesk& layout);
Retrato TiraRetrato(TDatabase& banco);

// The four upgrade steps in their order: flags of PONTOCONF, TURNO of PONTOS, TURNO of
// PONTOCONF, TURNO of USUARIOS. What the first `passos` of them make of a database.
LayoutVesk LayoutAposPassos(LayoutVesk layout, int passos);
Retrato RetratoAposPassos(Retrato retrato, const LayoutVesk& layout, int passos);

// Every combination of the four pieces that an older layout may lack.
QList<LayoutVesk> TodosOsLayouts();
QString DescreveLayout(const LayoutVesk& layout);

// The schema (EsquemaLido) of a database of that older layout once upgraded, with the
// station's own tables, as the releases before the schema module made it on that back end,
// the journal's refusal text written right (dados/esquema_<motor>.txt).
QStringList EsquemaEsperado(MotorTeste motor, const LayoutVesk& layout);

char* toString(const Linha& linha);  // for QCOMPARE
