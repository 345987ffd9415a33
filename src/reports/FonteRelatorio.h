#pragma once

// The rows that feed a report: a cursor over columns found by name.

#include <QString>
#include <QVariant>

class TDataSet;

class FonteDados {
public:
    virtual ~FonteDados() = default;
    virtual int IndiceColuna(const QString& nome) const = 0;  // raises when there is none
    virtual void Primeiro() = 0;
    virtual bool Fim() const = 0;
    virtual void Proximo() = 0;
    // The column's display text in the current row; empty for a null value.
    virtual QString Texto(int coluna) const = 0;
    // A value that orders the column's rows (dates and times as numbers), for MIN and MAX.
    virtual QVariant Valor(int coluna) const = 0;
};

// An open query or table of the engine as a report's rows.
class FonteConsulta : public FonteDados {
public:
    explicit FonteConsulta(TDataSet& dados) : dados_(dados) {}
    int IndiceColuna(const QString& nome) const override;
    void Primeiro() override;
    bool Fim() const override;
    void Proximo() override;
    QString Texto(int coluna) const override;
    QVariant Valor(int coluna) const override;

private:
    TDataSet& dados_;
};
