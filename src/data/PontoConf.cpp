#include "data/PontoConf.h"

TPontoConf TPontoConf::Comercial(qint64 toleraAcima, qint64 toleraAbaixo) {
    TPontoConf turno;
    turno.Dias = DiasDoTurnoComercial();
    turno.ToleraAcima = toleraAcima;
    turno.ToleraAbaixo = toleraAbaixo;
    turno.Feriados = true;
    return turno;
}
