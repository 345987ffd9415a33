#pragma once

// The rows that feed a report: a cursor over columns found by name.

#include <QString>
#include <QVariant>

class FonteDados {
public:
    virtual ~FonteDados() = default;
    virtual int IndiceColuna(const QString& nome) const = 0;  // raises when there is none
    virtual void Primeiro() = 0;
    virtual bool Fim() const = 0;
    virtual void Proximo() = 0;
    // The column's display text in the current row; empty for a null value.
    virtual QString Texto(int coluna) const = 0;
    // A value that orders the column's rows, for MIN and MAX; null for a null value.
    virtual QVariant Valor(int coluna) const = 0;
};
