#pragma once

// Statements of the administration tool: text literals, NULL for empty values, inserts
// built from column/value pairs, and running them on DataBaseVESK.

#include "store/uPellarDB.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

// 'O''Brien': single quotes, any quote inside doubled. Raises Erro for a control
// character, which no name or login may hold.
QString SQLTexto(const QString& texto);

// The value through its writer (SQLHora, SQLLogico, ...), or NULL when empty.
template <typename T, typename Escritor>
QString SQLOuNulo(const std::optional<T>& valor, Escritor escreve) {
    return valor ? escreve(*valor) : QStringLiteral("NULL");
}

using ValoresColunas = QList<QPair<QString, QString>>;  // column name, SQL literal

// "INSERT INTO TABELA (A,B) VALUES (a,b)".
QString MontaInsert(const QString& tabela, const ValoresColunas& valores);

void ExecutaSQL(const QString& sql);
// True when the SELECT runs; an engine error means the table or column is missing.
bool Sonda(const QString& sql);
// The single integer of "SELECT COUNT(*) ..." style statements; 0 when no row.
int LeInteiro(const QString& sql);

// Runs corpo as one all-or-nothing transaction, serialised against other copies of the tool.
void TransacaoCadastro(const std::function<void()>& corpo);
