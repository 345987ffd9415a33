#include "office/VerificacaoDaGestao.h"

#include "data/DonoDoRegistro.h"
#include "record/ConferenciaDasMarcacoes.h"
#include "record/VerificacaoDiario.h"

#include <QStringList>

RegistroVerificado VerificaRegistro(Conexao& conexao) {
    const ResultadoVerificacao r = VerificaDiario(conexao);
    QStringList linhas;
    for (const ReinicioDiario& reinicio : r.reinicios)
        linhas << QStringLiteral("O registro foi apagado e iniciado de novo em %1 por %2 (estação %3). Motivo: %4")
                      .arg(reinicio.momento, reinicio.responsavel, reinicio.estacao, reinicio.motivo);
    const QStringList inconsistencias = r.quebra.isEmpty() ? ConfereMarcacoes(conexao) : QStringList();
    RegistroVerificado verificado;
    if (!r.quebra.isEmpty())
        linhas.prepend(QStringLiteral("O registro de ponto está quebrado. %1").arg(r.quebra));
    else if (!inconsistencias.isEmpty())
        linhas.prepend(QStringLiteral("O registro de ponto não confere com as marcações: %1 inconsistência(s).")
                           .arg(inconsistencias.size()));
    else {
        verificado.integro = true;
        linhas.prepend(r.registros == 0
                           ? QStringLiteral("Registro de ponto vazio: nenhuma marcação ou alteração de cadastro ainda.")
                           : QStringLiteral("Registro de ponto íntegro: %1 registro(s), NSR de 1 a %1 sem falta, cadeia de "
                                            "hash conferida.")
                                 .arg(r.registros));
    }
    linhas << inconsistencias;
    if (const QString dono = SituacaoDoDono(conexao); !dono.isEmpty()) linhas << dono;
    verificado.texto = linhas.join(QLatin1Char('\n'));
    return verificado;
}
