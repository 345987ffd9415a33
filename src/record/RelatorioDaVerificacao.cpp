#include "record/RelatorioDaVerificacao.h"

#include "data/DonoDoRegistro.h"
#include "record/ConferenciaAncoras.h"
#include "record/ConferenciaDasMarcacoes.h"
#include "record/RelogioForaDoLimite.h"
#include "record/VerificacaoDiario.h"

namespace {

QString FalhaDe(const ResultadoVerificacao& r, const ConferenciaAncoras& ancoras, const QStringList& inconsistencias) {
    if (!r.quebra.isEmpty()) return QStringLiteral("O registro de ponto está quebrado. %1").arg(r.quebra);
    if (!ancoras.divergencias.isEmpty())
        return QStringLiteral("O registro de ponto não confere com as âncoras das estações: %1 divergência(s).")
            .arg(ancoras.divergencias.size());
    if (!r.cadeiaPropria.isEmpty())
        return QStringLiteral("O registro de ponto não confere com a sua cadeia própria: %1 linha(s) alterada(s).")
            .arg(r.cadeiaPropria.size());
    if (!inconsistencias.isEmpty())
        return QStringLiteral("O registro de ponto não confere com as marcações: %1 inconsistência(s).").arg(inconsistencias.size());
    return {};
}

QStringList Integro(const ResultadoVerificacao& r, const QStringList& arquivos, const ConferenciaAncoras& ancoras) {
    QStringList linhas;
    if (r.registros == 0) {
        linhas << QStringLiteral("Registro de ponto vazio: nenhuma marcação ou alteração de cadastro ainda.");
    } else {
        linhas << QStringLiteral("Registro de ponto íntegro: %1 registro(s), NSR de 1 a %1 sem falta, cadeia de hash conferida.")
                      .arg(r.registros);
        if (r.inicioCadeiaPropria > 0)
            linhas << QStringLiteral("Cadeia própria do registro conferida do NSR %1 ao %2.").arg(r.inicioCadeiaPropria).arg(r.registros);
        if (r.hashComSegundos > 0)
            linhas << QStringLiteral("%1 marcação(ões) gravada(s) antes de o AFD escrever as horas sem os segundos: "
                                     "seu código hash cobre os segundos e foi conferido assim.")
                          .arg(r.hashComSegundos);
    }
    for (int i = 0; i < arquivos.size(); ++i)
        linhas << QStringLiteral("Âncora %1: %2 registro(s) ancorado(s) conferido(s) no registro.").arg(arquivos[i]).arg(ancoras.conferidos[i]);
    return linhas;
}

}  // namespace

RelatorioDaVerificacao RelataVerificacao(Conexao& conexao, const QStringList& arquivosDeAncoras, const AvancoDoDiario& avanco) {
    const ResultadoVerificacao r = VerificaDiario(conexao, avanco);
    if (r.interrompida) return {{}, {}, {}, true};  // stopped: nothing told
    const ConferenciaAncoras ancoras = ConfereAncoras(conexao, arquivosDeAncoras);
    RelatorioDaVerificacao relatorio;
    for (const ReinicioDiario& reinicio : r.reinicios)
        relatorio.achados << QStringLiteral("O registro foi apagado e iniciado de novo em %1 por %2 (estação %3). Motivo: %4")
                                 .arg(reinicio.momento, reinicio.responsavel, reinicio.estacao, reinicio.motivo);
    for (const RelogioForaDoLimite& relogio : RelogiosForaDoLimite(conexao)) relatorio.achados << DescreveRelogioForaDoLimite(relogio);
    const QStringList inconsistencias = r.quebra.isEmpty() ? ConfereMarcacoes(conexao) : QStringList();
    relatorio.achados << ancoras.divergencias << r.cadeiaPropria << inconsistencias;
    if (const QString dono = SituacaoDoDono(conexao); !dono.isEmpty()) relatorio.achados << dono;
    relatorio.falha = FalhaDe(r, ancoras, inconsistencias);
    if (relatorio.falha.isEmpty()) relatorio.integro = Integro(r, arquivosDeAncoras, ancoras);
    return relatorio;
}
