#pragma once

// Which PONTOS rows a report, the period totals or the month summary read: always in
// date order.

#include <QDate>
#include <optional>

struct ConsultaPontos {
    std::optional<int> codUsuario;  // every employee when absent
    bool soAtrasados = false;
    bool soAdiantados = false;
    std::optional<QDate> de;   // no lower bound when absent
    std::optional<QDate> ate;  // no upper bound when absent
};
