#pragma once

// A row of PONTOS: one employee's punches on one day, with the day's worked total,
// credit and debit and the late and early flags. Times of day and durations are
// milliseconds from midnight; a slot not punched (NULL) holds 0.

#include <QDate>
#include <QString>
#include <array>

// The six punch slots of a day, in the order of their columns.
enum class MarcacaoDoDia : quint8 { Entrada1, Saida1, Entrada2, Saida2, Extra1, Extra2 };
constexpr int QuantidadeMarcacoes = 6;

// "ENTRADA1" .. "EXTRA2".
QString ColunaDaMarcacao(MarcacaoDoDia marcacao);

struct DiaPonto {
    int CodUsuario = 0;
    QDate Data;
    int DiaSemana = 0;  // 1 = Sunday .. 7; 0 when the row was stored without one
    int Turno = 0;
    qint64 Entrada1 = 0;
    qint64 Saida1 = 0;
    qint64 Entrada2 = 0;
    qint64 Saida2 = 0;
    qint64 Extra1 = 0;
    qint64 Extra2 = 0;
    qint64 TotalDia = 0;
    qint64 Credito = 0;
    qint64 Debito = 0;
    bool Atrasado = false;
    bool Adiantado = false;

    qint64& HoraDe(MarcacaoDoDia marcacao);
    qint64 HoraDe(MarcacaoDoDia marcacao) const;
};
