#include "EscritaSQL.h"

#include "settings/Erro.h"
#include "store/Banco.h"
#include "store/ErroBanco.h"
#include "store/Insercao.h"

Parametro ParamTextoCadastro(const QString& texto) {
    for (const QChar c : texto)
        if (c.category() == QChar::Other_Control)
            throw Erro(QStringLiteral("O texto \"%1\" contém um caractere de controle.").arg(texto.simplified()));
    return {TipoCampo::Texto, texto};
}

Parametro ParamData(TDateTime data) { return {TipoCampo::Data, data}; }
Parametro ParamHora(TDateTime hora) { return {TipoCampo::Hora, hora}; }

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

int LeInteiro(const QString& sql, const Parametros& parametros) {
    TXQuery consulta;
    consulta.SQL.append(sql);
    consulta.Params = parametros;
    consulta.Open();
    const int valor = consulta.IsEmpty() ? 0 : consulta.Fields(0).AsInteger();
    consulta.Close();
    return valor;
}

void TransacaoCadastro(const std::function<void()>& corpo) {
    constexpr qint64 ChaveCadastro = 0x5645534B41444D;  // "VESKADM"
    DataBaseVESK().TransacaoSerializada(ChaveCadastro, corpo);
}
