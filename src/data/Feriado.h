#pragma once

// A row of FERIADOS.

#include <QDate>
#include <QString>

struct Feriado {
    QDate data;
    QString descricao;
};
