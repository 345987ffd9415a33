#pragma once

// PONTOS rows as a report's rows, under their column names. Texts as the report prints
// them: dates "dd/MM/yyyy", times "HH:mm:ss", flags "True"/"False", numbers in decimal,
// an empty column as no text.

#include "data/DiaPonto.h"
#include "reports/FonteRelatorio.h"

#include <vector>

class FontePontos : public FonteDados {
public:
    explicit FontePontos(const std::vector<DiaPonto>& dias) : dias_(dias) {}
    int IndiceColuna(const QString& nome) const override;
    void Primeiro() override { linha_ = 0; }
    bool Fim() const override { return linha_ >= dias_.size(); }
    void Proximo() override { ++linha_; }
    QString Texto(int coluna) const override;
    QVariant Valor(int coluna) const override;

private:
    const std::vector<DiaPonto>& dias_;
    size_t linha_ = 0;
};
