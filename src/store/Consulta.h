#pragma once

// Queries and tables of the engine. A result is read whole when opened; the cursor then
// walks it. Column kinds come from the declared types of the back end.

#include "settings/uFormatos.h"
#include "store/Parametros.h"

#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class TDatabase;
struct ResultadoConsulta;


// One column of the current row. Readings of a NULL: 0, false, 0, empty text.
// As text: a time "HH:MM:SS", a date "dd/MM/yyyy", a boolean "True"/"False".
class TField {
public:
    TField(const QString& nome, TipoCampo tipo, const QVariant* valor) : nome_(nome), tipo_(tipo), valor_(valor) {}
    const QString& FieldName() const { return nome_; }
    TipoCampo DataType() const { return tipo_; }
    bool IsNull() const;
    TDateTime AsDateTime() const;
    bool AsBoolean() const;
    int AsInteger() const;
    double AsFloat() const;
    QString AsString() const;

private:
    QString nome_;
    TipoCampo tipo_;
    const QVariant* valor_;  // null QVariant (or nullptr) is SQL NULL
};

class TDataSet {
public:
    virtual ~TDataSet() = default;
    TDatabase* Database = nullptr;

    bool Active() const { return ativo_; }
    bool IsEmpty() const;
    bool Eof() const;
    void First();
    void Next();
    int RecordCount() const;
    int FieldCount() const;
    TField Fields(int indice) const;
    // Raises ErroBanco "Campo 'X' não encontrado." for an unknown column.
    TField FieldByName(const QString& nome) const;
    void Close();

protected:
    TDatabase& Banco() const;  // Database, connected
    void Carrega(const QString& sql, const Parametros& parametros);

private:
    const QVariant* Valor(int coluna) const;  // of the current row; nullptr when there is none
    std::shared_ptr<const ResultadoConsulta> resultado_;
    int linha_ = 0;
    bool eof_ = true;
    bool ativo_ = false;
};

class TQuery : public TDataSet {
public:
    QStringList SQL;       // lines joined by line breaks into one statement
    Parametros Params;     // bound to $1, $2 ... of the statement; none by default
    void Open();           // a SELECT: the cursor stands on the first row
    void ExecSQL();        // any other statement
    int RowsAffected() const { return linhasAfetadas_; }

private:
    int linhasAfetadas_ = 0;
};

class TTable : public TDataSet {
public:
    QString TableName;
    void Open();
};
