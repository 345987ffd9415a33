#include "LayoutVesk.h"

#include "EscritaSQL.h"
#include "Horas.h"
#include "data/TabelasVesk.h"
#include "settings/Erro.h"
#include "store/Banco.h"
#include "store/uAtualizaSQL.h"

QStringList TabelasExistentes() {
    QStringList existentes;
    for (const QString& tabela : TabelasVesk())
        if (Sonda(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(tabela))) existentes << tabela;
    return existentes;
}

LayoutVesk DetectaLayout() {
    // The start-up upgrade's own probes, on no row.
    const auto tem = [](const QString& sonda) { return Sonda(sonda + QStringLiteral(" WHERE 1 = 0")); };
    LayoutVesk layout;
    layout.pontoconfComDiasUteis = tem(SondaDiasUteis);
    layout.pontoconfComTurno = tem(SondaTurnoPontoConf);
    layout.pontosComTurno = tem(SondaTurnoPontos);
    layout.usuariosComTurno = tem(SondaTurnoUsuarios);
    return layout;
}

void CriaTabelas(const LayoutVesk& layout) {
    DataBaseVESK().TransacaoEsquema([&] {
        const QStringList existentes = TabelasExistentes();
        if (!existentes.isEmpty())
            throw Erro(QStringLiteral("A base de dados já tem a(s) tabela(s) %1.").arg(existentes.join(QStringLiteral(", "))));
        for (const QString& comando : ComandosCriacao(layout)) ExecutaSQL(comando);
    });
}

DiaTurno DiaTurno::Trabalho(const QList<TDateTime>& horas) {
    if (horas.size() != 2 && horas.size() != 4) throw Erro(QStringLiteral("Um dia de turno tem 2 ou 4 horários."));
    DiaTurno dia;
    int total = 0;
    for (int k = 0; k < horas.size(); ++k) {
        dia.horas[k] = TimeOf(horas[k]);
        if (k % 2 == 1) total += SegundosEntre(Segundos(horas[k]), Segundos(horas[k - 1]));
    }
    dia.total = HoraDe(total % 86400);
    return dia;
}

DiaTurno DiaTurno::Folga() {
    DiaTurno dia;
    dia.util = false;
    dia.total = 0.0;
    return dia;
}

TurnoNovo TurnoNovo::Comercial(TDateTime toleraAcima, TDateTime toleraAbaixo) {
    TurnoNovo turno;
    const DiaTurno semana = DiaTurno::Trabalho({EncodeTime(8, 0, 0), EncodeTime(12, 0, 0), EncodeTime(14, 0, 0), EncodeTime(18, 0, 0)});
    for (int w = 0; w < 7; ++w) turno.dias[w] = w >= 1 && w <= 5 ? semana : DiaTurno::Folga();
    turno.toleraAcima = toleraAcima;
    turno.toleraAbaixo = toleraAbaixo;
    turno.feriados = true;
    return turno;
}
