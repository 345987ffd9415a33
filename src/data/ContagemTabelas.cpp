#include "data/ContagemTabelas.h"

#include "data/TabelasVesk.h"
#include "settings/Erro.h"
#include "store/Conexao.h"
#include "store/Linha.h"

int ContaLinhas(Conexao& conexao, const QString& tabela) {
    // The name goes into the statement's text: only the program's own table names do.
    if (!TabelasVesk().contains(tabela)) throw Erro(QStringLiteral("Tabela desconhecida: %1").arg(tabela));
    return static_cast<int>(Linha(*conexao.Consulta(QStringLiteral("SELECT COUNT(*) FROM ") + tabela), 0).Inteiro(0));
}
