#pragma once

// Column layouts of the four tables of the server system, current and older: the
// administration tool creates them, and the station for a new embedded database.

#include <QList>
#include <QString>
#include <QStringList>

// Which of the older forms the tables have; the current layout has them all.
struct LayoutVesk {
    bool pontoconfComDiasUteis = true;  // PONTOCONF has SEGUNDA..DOMINGO and FERIADOS
    bool pontoconfComTurno = true;      // PONTOCONF has TURNO as its AUTOINC key
    bool pontosComTurno = true;         // PONTOS has TURNO
    bool usuariosComTurno = true;       // USUARIOS has TURNO

    static LayoutVesk Atual() { return {}; }
    static LayoutVesk MaisAntigo() { return {false, false, false, false}; }
    bool operator==(const LayoutVesk&) const = default;
};

// Longest texts of USUARIOS and FERIADOS (VARCHAR sizes).
constexpr int TamanhoLogin = 30;
constexpr int TamanhoSenhaCry = 64;
constexpr int TamanhoNome = 60;
constexpr int TamanhoDescricaoFeriado = 60;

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
