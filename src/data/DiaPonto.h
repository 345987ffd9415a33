#pragma once

// A row of PONTOS, as stored: one employee's punches on one day, with the day's worked
// total, credit and debit and the late and early flags. Times of day and durations are
// milliseconds from midnight; an empty column (NULL) is absent.

#include <QDate>
#include <QString>
#include <array>
#include <optional>

// The six punch slots of a day, in the order of their columns.
enum class MarcacaoDoDia : quint8 { Entrada1, Saida1, Entrada2, Saida2, Extra1, Extra2 };
constexpr int QuantidadeMarcacoes = 6;

// "ENTRADA1" .. "EXTRA2".
QString ColunaDaMarcacao(MarcacaoDoDia marcacao);

struct DiaPonto {
    int CodUsuario = 0;
    QDate Data;
    std::optional<int> DiaSemana;  // 1 = Sunday .. 7
    std::optional<int> Turno;
    std::array<std::optional<qint64>, QuantidadeMarcacoes> Marcacoes;  // ENTRADA1 .. EXTRA2
    std::optional<qint64> TotalDia;
    std::optional<qint64> Credito;
    std::optional<qint64> Debito;
    std::optional<bool> Atrasado;
    std::optional<bool> Adiantado;

    std::optional<qint64>& Marcacao(MarcacaoDoDia marcacao) { return Marcacoes[static_cast<size_t>(marcacao)]; }
    const std::optional<qint64>& Marcacao(MarcacaoDoDia marcacao) const {
        return Marcacoes[static_cast<size_t>(marcacao)];
    }
};

// The part of a day row that the totals of a period add up.
struct SaldoDoDia {
    std::optional<int> Turno;
    QDate Data;
    std::optional<qint64> TotalDia;
    std::optional<qint64> Credito;
    std::optional<qint64> Debito;
};
