#include "EscritaSQL.h"

#include "store/ErroBanco.h"
#include "store/Insercao.h"

Parametro ParamData(TDateTime data) { return {TipoCampo::Data, data}; }

void ExecutaInsert(TDatabase& banco, const QString& tabela, const ValoresColunas& valores) {
    QStringList colunas;
    Parametros parametros;
    for (const auto& [coluna, valor] : valores) {
        colunas << coluna;
        parametros.push_back(valor);
    }
    ExecutaSQL(banco, ComandoInsert(tabela, colunas), parametros);
}

void ExecutaSQL(TDatabase& banco, const QString& sql, const Parametros& parametros) {
    TXQuery consulta(banco);
    consulta.SQL.append(sql);
    consulta.Params = parametros;
    consulta.ExecSQL();
}

bool Sonda(TDatabase& banco, const QString& sql) {
    try {
        TXQuery consulta(banco);
        consulta.SQL.append(sql);
        consulta.Open();
        consulta.Close();
        return true;
    } catch (const ErroBanco&) {
        return false;
    }
}
