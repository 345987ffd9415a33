#include "attendance/JornadaNoAej.h"

QList<MarcacaoAej> MarcacoesAej(const QList<Jornada>& jornadas, int vinculo, int rep,
                                const QMap<QDate, HorarioContratual>& horarios) {
    QList<MarcacaoAej> marcacoes;
    for (const Jornada& j : jornadas) {
        const QString codigo = horarios.value(j.Data()).codigo;
        for (const MarcacaoTratada& m : j.marcacoes)
            marcacoes << MarcacaoAej{vinculo, m.momento, rep, m.tipo, m.sequencia, m.fonte, codigo, m.motivo};
    }
    return marcacoes;
}

QList<AusenciaAej> AusenciasAej(const QList<AusenciaTratada>& ausencias, int vinculo) {
    QList<AusenciaAej> registros;
    for (const AusenciaTratada& a : ausencias) registros << AusenciaAej{vinculo, a.tipo, a.data, a.minutos};
    return registros;
}
