#include "EscritaSQL.h"

#include "store/ErroBanco.h"
#include "store/Insercao.h"

Parametro ParamData(TDateTime data) { return {TipoCampo::Data, data}; }

void ExecutaInsert(const QString& tabela, const ValoresColunas& valores) {
    QStringList colunas;
    Parametros parametros;
    for (const auto& [coluna, valor] : valores) {
        colunas << coluna;
        parametros.push_back(valor);
    }
    ExecutaSQL(ComandoInsert(tabela, colunas), parametros);
}

void ExecutaSQL(const QString& sql, const Parametros& parametros) {
    TXQuery consulta;
    consulta.SQL.append(sql);
    consulta.Params = parametros;
    consulta.ExecSQL();
}

bool Sonda(const QString& sql) {
    try {
        TXQuery consulta;
        consulta.SQL.append(sql);
        consulta.Open();
        consulta.Close();
        return true;
    } catch (const ErroBanco&) {
        return false;
    }
}
