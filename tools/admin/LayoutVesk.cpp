#include "LayoutVesk.h"

#include "Horas.h"
#include "data/EsquemaVesk.h"
#include "settings/Erro.h"
#include "store/Banco.h"

QStringList TabelasExistentes() { return TabelasExistentes(DataBaseVESK().conexao()); }

LayoutVesk DetectaLayout() { return DetectaLayout(DataBaseVESK().conexao()); }

void CriaTabelas(const LayoutVesk& layout) { CriaTabelasVesk(DataBaseVESK().conexao(), layout); }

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
