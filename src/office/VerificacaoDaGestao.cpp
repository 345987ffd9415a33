/*
 * Runs the journal's check and reduces its report to a verdict and one text, a failure or the
 * confirmation coming before the findings.
 */
#include "office/VerificacaoDaGestao.h"

#include "record/RelatorioDaVerificacao.h"

RegistroVerificado VerificaRegistro(Conexao& conexao, const AvancoDoDiario& avanco) {
    const RelatorioDaVerificacao relatorio = RelataVerificacao(conexao, {}, avanco);
    if (relatorio.interrompida) return {false, {}, true};  // stopped: nothing told
    const bool integro = relatorio.falha.isEmpty();
    const QStringList linhas = (integro ? relatorio.integro : QStringList{relatorio.falha}) + relatorio.achados;
    return {integro, linhas.join(QLatin1Char('\n'))};
}
