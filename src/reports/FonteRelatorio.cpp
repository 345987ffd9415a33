/*
 * Adapts a query's result to the report cursor, passing each movement straight to the dataset.
 * Rows are therefore read from the dataset's own current position, which the report moves.
 */
#include "reports/FonteRelatorio.h"

#include "store/Consulta.h"

int FonteConsulta::IndiceColuna(const QString& nome) const {
    for (int i = 0; i < dados_.FieldCount(); ++i)
        if (dados_.Fields(i).FieldName().compare(nome, Qt::CaseInsensitive) == 0) return i;
    dados_.FieldByName(nome);  // raises the engine's own "not found" error
    return -1;
}

void FonteConsulta::Primeiro() { dados_.First(); }

bool FonteConsulta::Fim() const { return dados_.Eof(); }

void FonteConsulta::Proximo() { dados_.Next(); }

QString FonteConsulta::Texto(int coluna) const { return dados_.Fields(coluna).AsString(); }

QVariant FonteConsulta::Valor(int coluna) const {
    const TField campo = dados_.Fields(coluna);
    // Null is answered before the type is looked at, so an empty field never turns into a typed
    // value such as 0 that would count in MIN or MAX.
    if (campo.IsNull()) return {};
    switch (campo.DataType()) {
    case TipoCampo::Texto:
        return campo.AsString();
    case TipoCampo::Logico:
        return campo.AsBoolean();
    case TipoCampo::Inteiro:
        return campo.AsInteger();
    case TipoCampo::Real:
        return campo.AsFloat();
    default:
        return campo.AsDateTime();
    }
}
