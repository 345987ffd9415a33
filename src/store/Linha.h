#pragma once

// One row of a result, its columns read by position in the kinds the station works with.
// Readings of a NULL: 0, false, the empty text, an invalid date, no time. A value that
// does not read as its column's kind raises ErroBanco naming the value and the column.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

struct ResultadoConsulta;

class Linha {
public:
    Linha(const ResultadoConsulta& resultado, int linha) : resultado_(resultado), linha_(linha) {}

    bool Nulo(int coluna) const;
    qint64 Inteiro(int coluna) const;
    bool Logico(int coluna) const;
    QString Texto(int coluna) const;
    QDate Data(int coluna) const;
    std::optional<qint64> Hora(int coluna) const;  // milliseconds from midnight
    QDateTime DataHora(int coluna) const;

private:
    const QVariant& Valor(int coluna) const;
    [[noreturn]] void Recusa(int coluna, const QString& oque) const;

    const ResultadoConsulta& resultado_;
    int linha_;
};
