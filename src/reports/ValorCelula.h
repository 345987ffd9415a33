#pragma once

// What a printed text holds, for a spreadsheet cell: a date, a time of day, a date and
// time, an integer, a number with a decimal comma, or text. Dates and times as TDateTime
// (days since 30/12/1899, which is also a spreadsheet's serial date).

#include <QString>

enum class TipoValor { Texto, Data, Hora, DataHora, Inteiro, Decimal };

struct ValorCelula {
    TipoValor tipo = TipoValor::Texto;
    double numero = 0;
};

// "dd/MM/yyyy", "HH:mm:ss", "dd/MM/yyyy HH:mm:ss", "-123", "1,90"; anything else is text,
// and so is a date a spreadsheet cannot hold (before 01/03/1900).
ValorCelula LeValorCelula(const QString& texto);
