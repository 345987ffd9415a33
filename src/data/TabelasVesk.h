#pragma once

// Column layouts of the four tables of the server system, current and older: the schema
// module (data/EsquemaVesk) creates them and brings the older ones up to the current one,
// the repositories read and write them.

#include "settings/uFormatos.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Which of the older forms the tables have; the current layout has them all.
struct LayoutVesk {
    bool pontoconfComDiasUteis = true;  // PONTOCONF has SEGUNDA..DOMINGO and FERIADOS
    bool pontoconfComTurno = true;      // PONTOCONF has TURNO as its auto-incremented key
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
    QString tipo;  // the declared type (PONTOCONF's key TURNO: INTEGER, declared by the schema module)
};

// Weekdays are indexed w = 0 (Sunday) .. 6 (Saturday), as DayOfWeek() - 1 and the arrays of
// a shift schedule. PONTOCONF holds one group of columns per weekday, in this order:
// Monday first, Sunday last.
constexpr int DiasNaOrdemDasColunas[7] = {1, 2, 3, 4, 5, 6, 0};
// The word of weekday w (DOMINGO .. SABADO): its flag column and the suffix of its times.
QString DiaColuna(int w);

// What a PONTOCONF column holds: the shift number, a weekday's flag, scheduled time
// (hora 0..3 for HORA1..HORA4) or total, a tolerance, or whether holidays are off.
struct ColunaPontoconf {
    enum class Papel { Turno, DiaUtil, Hora, Total, ToleraAcima, ToleraAbaixo, Feriados };
    Papel papel;
    int dia = -1;   // w, for DiaUtil, Hora and Total
    int hora = -1;  // for Hora

    QString nome() const;
    QString tipo() const;
    bool logica() const { return papel == Papel::DiaUtil || papel == Papel::Feriados; }  // BOOLEAN
};
// The columns of PONTOCONF in that layout, in table order.
QList<ColunaPontoconf> DescricaoPontoconf(const LayoutVesk& layout);

// A PONTOCONF without flags is read, and upgraded, with a weekday working when its total
// is not zero (NULL counts as zero).
template <typename Duracao>
bool DiaUtilPeloTotal(const std::optional<Duracao>& total) { return total.value_or(0) != 0; }

QList<ColunaVesk> ColunasPontos(const LayoutVesk& layout);
QList<ColunaVesk> ColunasPontoconf(const LayoutVesk& layout);
QList<ColunaVesk> ColunasUsuarios(const LayoutVesk& layout);
QList<ColunaVesk> ColunasFeriados();

const QStringList& TabelasVesk();  // PONTOS, PONTOCONF, USUARIOS, FERIADOS
