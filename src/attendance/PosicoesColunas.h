#pragma once

// Reading many rows by column name: the names are looked up once, and every row is then
// read by position.

#include "store/Consulta.h"

#include <QStringList>
#include <vector>

// The positions in the result of q of the named columns, in the order given. A column
// the result lacks raises the store's own field-not-found error, as a read by name does.
std::vector<int> PosicoesColunas(const TDataSet& q, const QStringList& nomes);
