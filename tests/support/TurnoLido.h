#pragma once

// A shift schedule as PONTOCONF gives it back, for the tests that write one and read it.

#include "data/PontoConf.h"
#include "data/TabelasVesk.h"

#include <QTest>

// Without the flag columns, the working days come from the totals and FERIADOS is absent.
inline TPontoConf ComoLido(TPontoConf turno, const LayoutVesk& layout) {
    if (layout.pontoconfComDiasUteis) return turno;
    for (DiaDoTurno& dia : turno.Dias) dia.util = dia.total.value_or(0) != 0;
    turno.Feriados.reset();
    return turno;
}

// Every value but the number.
inline void ComparaTurnos(const TPontoConf& lido, const TPontoConf& esperado) {
    for (int w = 0; w < 7; ++w) {
        QCOMPARE(lido.Dias[w].util, esperado.Dias[w].util);
        QCOMPARE(lido.Dias[w].horas, esperado.Dias[w].horas);
        QCOMPARE(lido.Dias[w].total, esperado.Dias[w].total);
    }
    QCOMPARE(lido.ToleraAcima, esperado.ToleraAcima);
    QCOMPARE(lido.ToleraAbaixo, esperado.ToleraAbaixo);
    QCOMPARE(lido.Feriados, esperado.Feriados);
}
