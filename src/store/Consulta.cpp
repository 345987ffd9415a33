#include "store/Consulta.h"

#include "store/Banco.h"
#include "store/Conexao.h"
#include "store/ErroBanco.h"

namespace {

bool NomeDeTabela(const QString& nome) {
    if (nome.isEmpty() || nome[0].isDigit()) return false;
    for (QChar c : nome)
        if (!c.isLetterOrNumber() && c != u'_') return false;
    return true;
}

}  // namespace

TDatabase& TDataSet::Banco() const {
    if (!Database) throw ErroBanco(QStringLiteral("A consulta não tem base de dados."));
    Database->conexao();
    return *Database;
}

void TDataSet::Carrega(const QString& sql, const Parametros& parametros) {
    Close();
    resultado_ = Banco().conexao().Consulta(sql, parametros);
    ativo_ = true;
    First();
}

void TDataSet::Close() {
    resultado_.reset();
    ativo_ = false;
    linha_ = 0;
    eof_ = true;
}

bool TDataSet::IsEmpty() const { return RecordCount() == 0; }

bool TDataSet::Eof() const { return eof_; }

void TDataSet::First() {
    linha_ = 0;
    eof_ = RecordCount() == 0;
}

// As the engine's cursor: past the last row it stays on that row, with Eof set.
void TDataSet::Next() {
    if (linha_ + 1 < RecordCount())
        ++linha_;
    else
        eof_ = true;
}

int TDataSet::RecordCount() const { return resultado_ ? resultado_->linhas : 0; }

int TDataSet::FieldCount() const { return resultado_ ? static_cast<int>(resultado_->colunas.size()) : 0; }

const QVariant* TDataSet::Valor(int coluna) const {
    return resultado_->linhas > 0 ? resultado_->Valor(linha_, coluna) : nullptr;
}

TField TDataSet::Fields(int indice) const {
    if (indice < 0 || indice >= FieldCount())
        throw ErroBanco(QStringLiteral("Campo de número %1 não encontrado.").arg(indice));
    const ColunaResultado& coluna = resultado_->colunas[static_cast<size_t>(indice)];
    return TField(coluna.nome, coluna.tipo, Valor(indice));
}

TField TDataSet::FieldByName(const QString& nome) const {
    const int indice = resultado_ ? resultado_->IndiceDe(nome) : -1;
    if (indice < 0) throw ErroBanco(QStringLiteral("Campo '%1' não encontrado.").arg(nome));
    return Fields(indice);
}

void TQuery::Open() { Carrega(SQL.join(QLatin1Char('\n')), Params); }

void TQuery::ExecSQL() {
    Close();
    linhasAfetadas_ = Banco().conexao().Executa(SQL.join(QLatin1Char('\n')), Params);
}

void TTable::Open() {
    if (!NomeDeTabela(TableName))
        throw ErroBanco(QStringLiteral("Nome de tabela inválido: \"%1\".").arg(TableName));
    Carrega(QStringLiteral("SELECT * FROM ") + TableName, {});
}
