/*
 * Turns command-line values into what the record commands work on: an open database with the
 * station's schema, a checked date and a user code, plus the descriptions of two shared options.
 */
#include "OpcoesRegistro.h"

#include "Conversoes.h"
#include "LinhaDeComando.h"
#include "PastaVesk.h"
#include "data/EsquemaEstacao.h"
#include "store/Banco.h"
#include "store/Banco.h"
#include "settings/Erro.h"

#include <climits>

void AbreRegistro(TDatabase& banco, const LinhaDeComando& parametros) {
    AbrePasta(banco, parametros.Posicional(0));
    // The schema step works on the connection, so it follows AbrePasta, which opens it.
    GaranteEsquemaEstacao(banco.conexao());
}


QDate DataDaOpcao(const LinhaDeComando& parametros, const QString& opcao) {
    const QString texto = parametros.Valor(opcao);
    // A day that the calendar lacks, such as 31/02/2024, gives an invalid date and ends in the
    // same Erro as malformed text.
    const QDate data = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid()) throw Erro(QStringLiteral("'%1' não é uma data válida (DD/MM/AAAA).").arg(texto));
    return data;
}

int CodigoDoUsuario(const LinhaDeComando& parametros) {
    return InteiroDe(parametros.Valor(QStringLiteral("codigo")), QStringLiteral("O código"), 1, INT_MAX);
}

Opcao OpcaoCodigo(const QString& descricao) {
    return {.nome = QStringLiteral("codigo"), .valor = QStringLiteral("N"), .descricao = descricao, .exigida = true};
}

Opcao OpcaoResponsavel() {
    return {.nome = QStringLiteral("responsavel"), .valor = QStringLiteral("CPF"),
            .descricao = QStringLiteral("o CPF de quem faz a alteração (sem ele, o responsável do empregador)")};
}
