#include "EscritaSQL.h"

#include "settings/Erro.h"
#include "store/Banco.h"
#include "store/ErroBanco.h"

QString SQLTexto(const QString& texto) {
    for (const QChar c : texto)
        if (c.category() == QChar::Other_Control)
            throw Erro(QStringLiteral("O texto \"%1\" contém um caractere de controle.").arg(texto.simplified()));
    QString dobrado = texto;
    dobrado.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + dobrado + QLatin1Char('\'');
}

QString MontaInsert(const QString& tabela, const ValoresColunas& valores) {
    QStringList colunas, literais;
    for (const auto& [coluna, literal] : valores) {
        colunas << coluna;
        literais << literal;
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(tabela, colunas.join(QLatin1Char(',')), literais.join(QLatin1Char(',')));
}

void ExecutaSQL(const QString& sql) {
    TXQuery consulta;
    consulta.SQL.append(sql);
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

int LeInteiro(const QString& sql) {
    TXQuery consulta;
    consulta.SQL.append(sql);
    consulta.Open();
    const int valor = consulta.IsEmpty() ? 0 : consulta.Fields(0).AsInteger();
    consulta.Close();
    return valor;
}

void TransacaoCadastro(const std::function<void()>& corpo) {
    constexpr qint64 ChaveCadastro = 0x5645534B41444D;  // "VESKADM"
    DataBaseVESK().TransacaoSerializada(ChaveCadastro, corpo);
}
