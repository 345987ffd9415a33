#pragma once

// Values bound to the placeholders $1, $2 ... of a statement ($n takes the nth value).
// Bound values are stored as given: no literal rules apply to them, and no value is ever
// written into a statement's text.

#include "store/HoraDoDia.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

enum class TipoCampo { Inteiro, Real, Data, Hora, DataHora, Logico, Texto };

// A value of a column kind: Inteiro (qint64), Data (QDate), Hora (HoraDoDia), Logico
// (bool), Texto (QString).
struct Parametro {
    TipoCampo tipo;
    QVariant valor;  // invalid: NULL
};
using Parametros = std::vector<Parametro>;

inline Parametro ParamInteiro(qint64 valor) { return {TipoCampo::Inteiro, valor}; }
inline Parametro ParamLogico(bool valor) { return {TipoCampo::Logico, valor}; }
inline Parametro ParamTexto(const QString& valor) { return {TipoCampo::Texto, valor}; }
inline Parametro ParamData(const QDate& valor) { return {TipoCampo::Data, valor.isValid() ? QVariant(valor) : QVariant()}; }
// Milliseconds from midnight; stored to the second, as a time of day.
inline Parametro ParamHora(qint64 ms) { return {TipoCampo::Hora, QVariant::fromValue(HoraDoDia{ms})}; }
inline Parametro ParamNulo(TipoCampo tipo) { return {tipo, QVariant()}; }

// The value through its maker (ParamHora, ParamLogico, ...), or a NULL of that kind.
template <typename T, typename Fabrica>
Parametro ParamOuNulo(const std::optional<T>& valor, Fabrica faz, TipoCampo tipo) {
    return valor ? faz(*valor) : ParamNulo(tipo);
}
